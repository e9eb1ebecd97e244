// DELETE entries: a show found by the start of its title, removed.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

void DeleteEntry(console::Console& con, core::Catalogue& cat);

}  // namespace reports
