// Writing the data files from the state, and the UPDATE files command. Both
// files are saved whole through the safe save, so that a full disk or an
// interruption leaves the old file as it was.
#include <algorithm>

#include "core/data_files.h"
#include "platform/system/safe_file.h"

namespace core {
namespace {

// Saves one data file of the current folder, the screen as it stands shown
// first. On failure says so, from row on
// (or on a cleared screen when row is 0), and waits for a key.
bool SaveDataFile(console::Console& con, const char* name, const std::string& bytes, int row,
                  const std::string& advice) {
  con.Present();  // the save can take a while: its screen stands meanwhile
  platform::Drive& drive = con.drive();
  platform::SaveResult result = platform::SaveFile(drive.Files(), drive.Resolve(name), bytes);
  if (result.ok && result.warning.empty()) return true;
  if (row == 0) {
    con.Cls();
    row = 6;
  }
  row = std::clamp(row, 1, 16);
  con.ClearRows(row, 23);
  con.Locate(row, 1);
  if (result.ok) {
    con.ShowCentred(std::string(name) + " was saved, but " + result.warning + ".");
    con.ShowCentred("A power cut just now could still undo the save.");
  } else {
    con.ShowReverse(" " + std::string(name) + " was not saved: " + result.error + " ");
    if (!result.detail.empty()) con.ShowCentred(result.detail);
    con.PrintLine();
    con.ShowCentred("The old " + std::string(name) + " on the disk is unchanged.");
    con.ShowCentred(advice);
    con.ShowCentred("Put the problem right, then save again.");
  }
  con.WaitAnyKey();
  return result.ok;
}

}  // namespace

bool WriteCatalogue(console::Console& con, Catalogue& cat) {
  int row = con.Row();
  con.ShowCentred("Please stand by while files update.");
  con.PrintLine();
  con.PrintLine();
  con.ShowReverse(" ** DO NOT INTERRUPT! ** ");
  con.ShowReverse(" ** ALL DATA COULD BE LOST! ** ");
  if (!SaveDataFile(con, kVarFile, VarDatText(cat), row, "Your changes are still here, in memory.")) return false;
  if (cat.CounterFilePending && con.drive().HomeInDrive()) {
    // Until the restored counter readings are there too, the data folder's two
    // files do not belong together: the update stays pending.
    if (!WriteCounterFile(con, cat)) return true;
    cat.CounterFilePending = false;
  }
  cat.ChangedFlag = false;
  return true;
}

bool WriteCounterFile(console::Console& con, Catalogue& cat) {
  return SaveDataFile(con, kCounterFile, CounterFileText(cat), 0,
                      "The new counter readings are in use until the program ends.");
}

void UpdateFiles(console::Console& con, Catalogue& cat) {
  if (cat.Colours()) con.Colour(1, 7, 8);
  con.Cls();
  con.Locate(6, 1);
  if (!cat.ChangedFlag) {
    con.ShowCentred("Since there have been no changes");
    con.PrintLine();
    con.ShowCentred("since the last update, there is");
    con.PrintLine();
    con.ShowCentred("no need to update the files");
    con.PrintLine();
    con.ShowCentred("at this time.");
    con.WaitAnyKey();
    return;
  }
  WriteCatalogue(con, cat);
}

}  // namespace core
