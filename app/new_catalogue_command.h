// REELKP --new TAPES CAPACITY: an empty catalogue started in a folder.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Writes the two files of an empty catalogue into folder where neither exists
// yet; returns the exit status.
int NewCatalogueCommand(const std::filesystem::path& folder, int tapes, int capacity, std::ostream& out,
                        std::ostream& err);

}  // namespace app
