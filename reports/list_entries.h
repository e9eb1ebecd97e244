// LIST entries: the shows by length or by title, on the screen or the printer.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "core/catalogue.h"
#include "core/show_sort.h"

namespace reports {

// The selection that lists every show; 1 to 4 list one category.
inline constexpr int kAllShows = 5;

// The heading of the printed show list, line by line, as code page text.
std::vector<std::string> ShowListHeading(const core::Catalogue& cat, core::SortOrder order, int selection);
// One show's line of the list; with_tag adds its category tag at column 73.
std::string ShowListLine(const core::Catalogue& cat, const core::ShowRecord& record, bool with_tag);

void ListEntries(console::Console& con, core::Catalogue& cat);

}  // namespace reports
