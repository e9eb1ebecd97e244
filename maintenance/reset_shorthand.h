// RESET shorthand: edits the title phrases of F3 to F8.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void ResetShorthand(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
