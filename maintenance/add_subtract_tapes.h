// ADD/SUBTRACT tapes: changes the number of tapes in use.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void AddSubtractTapes(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
