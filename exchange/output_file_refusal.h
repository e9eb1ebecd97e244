// The files an export must not write: one named like a data file, or the
// catalogue's own.
#pragma once

#include <filesystem>
#include <string>

namespace exchange {

// Why file must not be written with an export of the catalogue in folder, or
// "" when it may.
std::string OutputFileRefusal(const std::filesystem::path& folder, const std::string& file);

}  // namespace exchange
