// REELKP --category: the four category names and tags, listed or set.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// The four categories with their tags and the number of shows in each.
int ListCategories(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// Names category `category` (1 to 4) and, when given, its tag, both UTF-8,
// blanks at either end left off; saved at once. Refused while the catalogue is
// open, for a name longer than 28 characters or a tag longer than 8, for a
// character a name may not hold, and for a name or tag that another category
// has as its name, tag or number. Returns the exit status.
int SetCategory(const std::filesystem::path& folder, int category, const std::string& name,
                const std::optional<std::string>& tag, std::ostream& out, std::ostream& err);

}  // namespace app
