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

// Reads both texts into cat, checking every item and the invariants the
// commands rely on. On any problem cat is left unspecified and the report lists
// every problem found. A Ctrl+Z ends a text; lines after the last item are
// ignored. Without check_counters the counter text is not looked at (the file
// is known to be missing).
LoadReport ReadCatalogue(std::string_view var_dat, std::string_view counters, Catalogue& cat,
                         bool check_counters = true);

// Reads VAR.DAT, then COUNTERS.DAT, from the drive's current folder.
LoadReport LoadCatalogue(const platform::Drive& drive, Catalogue& cat);

// The messages of the update from the current row, VAR.DAT written through the
// safe save, ChangedFlag cleared. A failed save keeps ChangedFlag set, leaves
// the old file whole and says which file and why; so does a failed save of the
// counter readings still owed to the data folder after a backup was read.
// Returns whether VAR.DAT was saved.
bool WriteCatalogue(console::Console& con, Catalogue& cat);
// COUNTERS.DAT from the CounterTable, through the safe save; shows nothing
// unless the save fails. ChangedFlag is left alone.
bool WriteCounterFile(console::Console& con, Catalogue& cat);
// Control menu item 9.
void UpdateFiles(console::Console& con, Catalogue& cat);

}  // namespace core
