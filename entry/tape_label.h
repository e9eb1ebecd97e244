// A tape's label: its six lines, and the label on the printer.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// The six lines of the tape's label (none for a tape without shows), as code
// page text; ShowTable must be in tape order.
std::vector<std::string> TapeLabelLines(const core::Catalogue& cat, int tape);
// The tape's six-line label on the printer (nothing for a tape without shows);
// ShowTable must be in tape order.
void PrintTapeLabel(console::Console& con, const core::Catalogue& cat, int tape);

}  // namespace entry
