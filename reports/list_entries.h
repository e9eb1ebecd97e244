// LIST entries: the shows by length or by title, on the screen or the printer.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

void ListEntries(console::Console& con, core::Catalogue& cat);

}  // namespace reports
