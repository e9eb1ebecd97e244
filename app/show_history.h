// REELKP --history: the pairs of data files that the saves have kept.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Lists the current pair and the kept ones, newest first, numbered for
// --restore: when each was replaced, its last update, its shows and tapes,
// and the change in shows from the pair before it. Returns the exit status.
int ShowHistory(const std::filesystem::path& folder, std::ostream& out);

}  // namespace app
