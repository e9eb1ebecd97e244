// REELKP --check: whether the catalogue of a folder reads as sound.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Reads the catalogue as a batch mode does and says whether it is sound or
// every problem found; returns the exit status.
int CheckCatalogue(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace app
