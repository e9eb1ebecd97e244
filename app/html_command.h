// REELKP --html FILE: the whole library as one web page.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace app {

// Writes the page of the catalogue of folder into file and says where it is;
// 0 when written, 1 when not (with the reason on err).
int HtmlCommand(const std::filesystem::path& folder, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace app
