// The room check before a show is added.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// The number of shows that can still be added; below 5 the room message and WaitAnyKey.
int CheckRoom(console::Console& con, const core::Catalogue& cat);

}  // namespace entry
