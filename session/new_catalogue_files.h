// A new catalogue's two files written into a folder where neither exists yet.
#pragma once

#include <filesystem>
#include <string>

#include "core/catalogue.h"

namespace session {

// Writes the two files of an empty catalogue into folder, refusing to overwrite
// either. Returns an empty text on success, otherwise what went wrong.
std::string NewCatalogue(const std::filesystem::path& folder, int tapes, int capacity);

// Writes the two files of cat into folder where neither exists yet, as a pair:
// on a failure or an interruption neither is left behind, unless VAR.DAT was
// in place already, when the record of the pair lets the next start put
// COUNTERS.DAT beside it. Returns an empty text or what went wrong.
std::string SaveNewCatalogue(const std::filesystem::path& folder, const core::Catalogue& cat);

// Today's date from the system clock, MM/DD/YY.
std::string TodaysDate();

}  // namespace session
