// Reading the catalogue of a folder: VAR.DAT and COUNTERS.DAT found on the
// drive, an update of both cut short completed first, the files' paths for the
// folder's lock.
#pragma once

#include <filesystem>
#include <vector>

#include "core/catalogue.h"
#include "core/data_files.h"
#include "platform/system/devices.h"
#include "session/save_history.h"

namespace session {

// Reads VAR.DAT, then COUNTERS.DAT, from the drive's current folder. Two files
// that both answer to one of the names (VAR.DAT and var.dat) are refused.
core::LoadReport LoadCatalogue(const platform::Drive& drive, core::Catalogue& cat);

// Reads a pair kept in the history through ops, with all the checks of
// LoadCatalogue; a kept file must also be an ordinary file itself (not a
// symbolic link, a FIFO or a device) and no larger than the reader takes in.
core::LoadReport LoadKeptPair(const HistoryEntry& entry, core::Catalogue& cat,
                              platform::FileOps& ops = platform::SystemFileOps());

// The data files of a folder in the spelling the drive finds there, for the
// folder's lock: files reached through links are locked where they lie.
std::vector<std::filesystem::path> DataFilePaths(const std::filesystem::path& folder);

// Completes an update of both files that an interruption cut short between
// their renames in the drive's current folder, before they are read, and puts
// right what it left in the data folder's history; a problem when the update
// cannot be completed. Run only by the holder of the folder's lock.
core::LoadReport FinishInterruptedUpdate(const platform::Drive& drive);

// Reads the catalogue of the folder for a batch mode that only reads it. Where
// no other REELKP has it open, an update of both files that was cut short is
// completed first, as a start would; an open catalogue has had that done by
// its own start.
core::LoadReport LoadForBatch(const std::filesystem::path& folder, core::Catalogue& cat);

}  // namespace session
