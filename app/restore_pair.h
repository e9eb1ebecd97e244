// REELKP --restore N: a kept pair of data files made the catalogue again.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Makes kept pair `number` (as --history numbers them, 1 the newest) the
// current VAR.DAT and COUNTERS.DAT, once it has been checked as a start checks
// a catalogue; the current pair goes into the history first. Refused while the
// catalogue is open. Returns the exit status.
int RestorePair(const std::filesystem::path& folder, int number, std::ostream& out, std::ostream& err);

}  // namespace app
