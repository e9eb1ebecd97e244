// The show table put into the order a view needs, with the stand-by screen
// while it sorts.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace session {

// Puts ShowTable into the order. Only when a sort is needed: clears the
// screen and shows "Please stand by." in reverse video on row 10 first.
void EnsureSortOrder(console::Console& con, core::Catalogue& cat, core::SortOrder order);

}  // namespace session
