// Title entry with its shorthand, the instruction blocks, and stored-title trimming.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// Edits a title of 1 to 28 characters between double quotes on the given row.
std::string EnterTitle(console::Console& con, core::Catalogue& cat, int row);
void ShowTitlePrompt(console::Console& con, core::Catalogue& cat);
// Refreshes NextDate, then lists F1 to F8 at column 23.
void ShowTitleShorthand(console::Console& con, core::Catalogue& cat);
// A 28-character title field without its trailing blanks.
std::string TrimTitle(std::string_view field);

}  // namespace entry
