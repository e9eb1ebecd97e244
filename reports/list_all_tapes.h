// The tape-by-tape list of every tape in use, on the screen or the printer.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

// ShowTable must be in tape-and-start order.
void ListAllTapes(console::Console& con, core::Catalogue& cat);

}  // namespace reports
