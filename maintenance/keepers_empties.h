// LIST keepers/empties: keeper tapes, tapes holding keepers, empty tapes.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void ListKeepersEmpties(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
