// VAR.DAT and COUNTERS.DAT: their exact text, the checked loader, the safe
// writers and the UPDATE files command.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/catalogue.h"
#include "platform/system/devices.h"

namespace core {

inline constexpr const char* kVarFile = "VAR.DAT";
inline constexpr const char* kCounterFile = "COUNTERS.DAT";
// Beside them while both are replaced as a pair: the record of that update.
inline constexpr const char* kPairRecord = "VAR.DAT.pair";
// Up to this capacity a TapeRecord is one line; above it, a line of the first
// 50 characters and a line of the rest.
inline constexpr int kLongestOneLineCapacity = 76;
inline constexpr std::size_t kFirstTapeLineLength = 50;

// One thing wrong with a data file; line 0 means the file as a whole.
struct FileProblem {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;  // "VAR.DAT line 12: ..."
};

struct LoadReport {
  std::vector<FileProblem> problems;
  bool ok() const { return problems.empty(); }
  std::string Text() const;  // every problem, one a line
};

// Thrown when the catalogue cannot be read at start-up; the program shows the
// report and ends with a non-zero status, writing nothing.
struct CatalogueDamaged : std::runtime_error {
  explicit CatalogueDamaged(LoadReport r) : std::runtime_error(r.Text()), report(std::move(r)) {}
  LoadReport report;
};

// The two files' texts from the state, byte for byte.
std::string VarDatText(const Catalogue& cat);
std::string CounterFileText(const Catalogue& cat);

// Reads both texts into cat, checking every item as it comes and, once every
// item of VAR.DAT is sound, the catalogue's rules (CheckInvariants), each
// problem named against its line. On any problem cat is left unspecified and
// the report lists every problem found; the values handed over at start and
// the session flags stay as they were, SortState is unsorted. A Ctrl+Z ends a text; lines after the last item are
// ignored. Without check_counters the counter text is not looked at (the file
// is known to be missing).
LoadReport ReadCatalogue(std::string_view var_dat, std::string_view counters, Catalogue& cat,
                         bool check_counters = true);

// Reads VAR.DAT, then COUNTERS.DAT, from the drive's current folder. Two files
// that both answer to one of the names (VAR.DAT and var.dat) are refused.
LoadReport LoadCatalogue(const platform::Drive& drive, Catalogue& cat);

// The data files of a folder in the spelling the drive finds there, for the
// folder's lock: files reached through links are locked where they lie.
std::vector<std::filesystem::path> DataFilePaths(const std::filesystem::path& folder);

// Completes an update of both files that an interruption cut short between
// their renames in the drive's current folder, before they are read; a
// problem when it cannot be completed. Run only by the holder of the folder's lock.
LoadReport FinishInterruptedUpdate(const platform::Drive& drive);

// The messages of the update from the current row, VAR.DAT written through the
// safe save, ChangedFlag cleared. While the counter readings of a backup that
// has been read are still owed to the data folder, VAR.DAT and COUNTERS.DAT
// are replaced as a pair. A failed save keeps ChangedFlag set, leaves the old
// files whole and says which file and why. Returns whether all was saved.
bool WriteCatalogue(console::Console& con, Catalogue& cat);
// A backup: VAR.DAT and COUNTERS.DAT replaced as a pair in the drive's current
// folder (the backup disk), with the update's messages from the current row.
// ChangedFlag is left alone. A failure says that the backup is incomplete, in
// which folder, and which file and why. Returns whether both were saved.
bool WriteBackup(console::Console& con, const Catalogue& cat);
// COUNTERS.DAT from the CounterTable, through the safe save; shows nothing
// unless the save fails. A failed save leaves the readings pending
// (CounterFilePending) with ChangedFlag set, so that the next update or the
// exit writes them, as a pair with VAR.DAT. After a backup has been read, and
// until its catalogue has been saved in the data folder, nothing is written:
// the readings stay pending for that pair, and false is returned without a word.
bool WriteCounterFile(console::Console& con, Catalogue& cat);
// Control menu item 9.
void UpdateFiles(console::Console& con, Catalogue& cat);

}  // namespace core
