// CHANGE program code: moves a show to another category.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void ChangeEntry(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
