// The first run: the data folder holds no catalogue yet, so the main menu
// starts one, asking for the number of tapes and their length.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace suite {

// Whether the folder holds either file of a catalogue (VAR.DAT or
// COUNTERS.DAT, in any case). A folder with one of them is never given a new
// catalogue: the one there is damaged and is left for REELKP to report.
bool HoldsCatalogue(const std::filesystem::path& folder);

// A whole number from low to high, blanks around it allowed.
std::optional<int> WholeNumber(std::string_view text, int low, int high);

// Says that the folder holds no catalogue, asks for the number of tapes (1 to
// 90) and then for their length in Slots (1 to 99), and makes an empty
// catalogue there as REELKP --new does. RETURN alone at either question
// leaves without making one. Returns whether the catalogue was made; a failure
// is shown until a key.
bool FirstRun(console::Console& con, const std::filesystem::path& folder, int colour_scheme);

}  // namespace suite
