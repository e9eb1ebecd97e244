// A new, empty catalogue: VAR.DAT and COUNTERS.DAT for a number of tapes of a capacity.
#pragma once

#include <filesystem>
#include <string>

#include "core/catalogue.h"

namespace core {

// The state of an empty catalogue of `tapes` tapes of `capacity` Slots, dated
// `today` (MM/DD/YY), with the default names, tags and phrases and the counters
// of the reference curve.
Catalogue EmptyCatalogue(int tapes, int capacity, const std::string& today);

// Writes the two files of an empty catalogue into folder, refusing to overwrite
// either. Returns an empty text on success, otherwise what went wrong.
std::string NewCatalogue(const std::filesystem::path& folder, int tapes, int capacity);

// Writes the two files of cat into folder where neither exists yet, as a pair:
// on a failure or an interruption neither is left behind, unless VAR.DAT was
// in place already, when the record of the pair lets the next start put
// COUNTERS.DAT beside it. Returns an empty text or what went wrong.
std::string SaveNewCatalogue(const std::filesystem::path& folder, const Catalogue& cat);

// Today's date from the system clock, MM/DD/YY.
std::string TodaysDate();

}  // namespace core
