// SWITCH tape numbers: exchanges two tapes throughout the catalogue.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void SwitchTapes(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
