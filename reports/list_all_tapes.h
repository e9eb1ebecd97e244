// The tape-by-tape list of every tape in use, on the screen or the printer.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

// The heading of the printed tape list, line by line, as code page text.
std::vector<std::string> TapeListHeading(const core::Catalogue& cat);
// The line that opens a tape's part of the list: "Tape 5 :" or "Tape 5 is empty.".
std::string TapeHeadingLine(const core::Catalogue& cat, int tape);
// One show's line of the tape list, its category tag at column 73.
std::string TapeListLine(const core::Catalogue& cat, const core::ShowRecord& record);

// ShowTable must be in tape-and-start order.
void ListAllTapes(console::Console& con, core::Catalogue& cat);

}  // namespace reports
