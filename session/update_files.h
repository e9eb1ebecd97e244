// Saving the catalogue from a screen: UPDATE files, the backup's pair, the
// counter file, each with the messages of the update.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace session {

// The messages of the update from the current row, VAR.DAT written through the
// safe save, ChangedFlag cleared. While the counter readings of a backup that
// has been read are still owed to the data folder, VAR.DAT and COUNTERS.DAT
// are replaced as a pair. A failed save keeps ChangedFlag set, leaves the old
// files whole and says which file and why. Returns whether all was saved.
bool WriteCatalogue(console::Console& con, core::Catalogue& cat);
// A backup: VAR.DAT and COUNTERS.DAT replaced as a pair in the drive's current
// folder (the backup disk), with the update's messages from the current row.
// ChangedFlag is left alone. A failure says that the backup is incomplete, in
// which folder, and which file and why. Returns whether both were saved.
bool WriteBackup(console::Console& con, const core::Catalogue& cat);
// COUNTERS.DAT from the CounterTable, through the safe save; shows nothing
// unless the save fails. A failed save leaves the readings pending
// (CounterFilePending) with ChangedFlag set, so that the next update or the
// exit writes them, as a pair with VAR.DAT. After a backup has been read, and
// until its catalogue has been saved in the data folder, nothing is written:
// the readings stay pending for that pair, and false is returned without a word.
bool WriteCounterFile(console::Console& con, core::Catalogue& cat);
// Control menu item 9.
void UpdateFiles(console::Console& con, core::Catalogue& cat);

}  // namespace session
