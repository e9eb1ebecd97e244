// The printer-or-screen question of the lists.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

enum class Output { kPrinter, kScreen };

// Clears the screen; without a printer it is the screen at once, otherwise
// the user chooses with "1" (printer) or "2" (screen).
Output ChooseOutput(console::Console& con, const core::Catalogue& cat);

}  // namespace reports
