// Title entry with its shorthand, the instruction blocks, stored-title trimming
// and the title search.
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
// A show's title as the screens show it: trimmed, between double quotes.
std::string QuotedTitle(const core::ShowRecord& record);
// The screen of one show found by its title (DELETE, CHANGE): cleared, the
// quoted title on row 8 and "on tape N" on row 10; the cursor on row 12.
void ShowTitleOnTape(console::Console& con, const core::ShowRecord& record);
// The title search of the commands that find a show by its title: a typed
// text matches every show whose title begins with it, character for
// character, case and blanks included.
bool TitleStartsWith(const core::ShowRecord& record, const std::string& text);

}  // namespace entry
