// LOCATE an entry: a show found by its title, shown with its whole tape.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

void LocateEntry(console::Console& con, core::Catalogue& cat);

}  // namespace reports
