// Writing the data files from the state, and the UPDATE files command. Files
// are saved whole through the safe save, so that a full disk or an
// interruption leaves the old file as it was; VAR.DAT and COUNTERS.DAT, where
// they must go together, are replaced as a pair.
#include "session/update_files.h"

#include <algorithm>

#include "core/data_files.h"
#include "platform/model/row_notice.h"
#include "session/save_history.h"

namespace session {
namespace {

const std::string kChangesKept = "Your changes are still here, in memory.";
const std::string kTryAgain = "Put the problem right, then save again.";

std::string Fitted(const std::string& text) { return platform::FitOnRow(text, platform::kColumns - 2); }

// Moves to where a save's message begins: row on, or a cleared screen from row
// 6 when row is 0; the rows below are cleared.
void BeginMessage(console::Console& con, int row) {
  if (row == 0) {
    con.Cls();
    row = 6;
  }
  row = std::clamp(row, 1, 14);
  con.ClearRows(row, 23);
  con.Locate(row, 1);
}

// Says what was not saved ("VAR.DAT was") and why, what was being done, then
// the lines of what it means; waits for a key.
void SayNotSaved(console::Console& con, int row, const std::string& what, const platform::SaveResult& result,
                 const std::vector<std::string>& lines) {
  BeginMessage(con, row);
  con.ShowReverse(Fitted(" " + what + " not saved: " + result.error + " "));
  if (!result.detail.empty()) con.ShowCentred(Fitted(result.detail));
  con.PrintLine();
  for (const std::string& line : lines) con.ShowCentred(Fitted(line));
  con.WaitAnyKey();
}

// A save that went through, but whose folder could not be synced.
void SayNotSynced(console::Console& con, int row, const std::string& saved, const std::string& warning) {
  BeginMessage(con, row);
  con.ShowCentred(Fitted(saved + " saved, but " + warning + "."));
  con.ShowCentred("A power cut just now could still undo the save.");
  con.WaitAnyKey();
}

// A save the history could not follow still stands, and its screens stay as
// they are: the notice on row 25 tells of it, as the printer's do.
void TellHistoryWarning(console::Console& con, const HistoryOutcome& history) {
  if (!history.warning.empty()) con.Notice("Saved, but " + history.warning + ".");
}

// Saves one data file of the current folder, the screen as it stands shown
// first. On failure says so, from row on (or on a cleared screen when row is
// 0), and waits for a key.
bool SaveDataFile(console::Console& con, const char* name, const std::string& bytes, int row,
                  const std::string& advice) {
  con.Present();  // the save can take a while: its screen stands meanwhile
  HistoryOutcome history;
  platform::SaveResult result = SaveKeepingHistory(con.drive(), name, bytes, history);
  TellHistoryWarning(con, history);
  if (!result.ok) {
    SayNotSaved(con, row, std::string(name) + " was", result,
                {"The old " + std::string(name) + " on the disk is unchanged.", advice, kTryAgain});
  } else if (!result.warning.empty()) {
    SayNotSynced(con, row, std::string(name) + " was", result.warning);
  }
  return result.ok;
}

// What a failed pair save names: the file it failed on, or both for the record.
std::string Failed(const platform::PairResult& saved) {
  if (saved.failed == 1) return std::string(core::kVarFile) + " was";
  if (saved.failed == 2) return std::string(core::kCounterFile) + " was";
  return std::string(core::kVarFile) + " and " + core::kCounterFile + " were";
}

// What a failed update of the pair leaves in memory alone: the catalogue of
// a backup that has been read, or counter readings that COUNTERS.DAT could not
// take, besides the changes.
std::vector<std::string> KeptInMemory(const core::Catalogue& cat) {
  if (cat.FromBackup()) {
    return {"The catalogue and counter readings read from the back-up,",
            "with any changes since, are still here, in memory."};
  }
  if (cat.CounterFilePending()) return {"Your changes and the new counter readings are still here, in memory."};
  return {kChangesKept};
}

// VAR.DAT and COUNTERS.DAT of the current folder replaced together. `backup`
// words the messages for the backup disk.
bool SaveBoth(console::Console& con, const core::Catalogue& cat, int row, bool backup) {
  con.Present();
  const std::filesystem::path folder = con.drive().CurrentFolder();
  HistoryOutcome history;
  platform::PairResult saved =
      SavePairKeepingHistory(con.drive(), core::VarDatText(cat), core::CounterFileText(cat), history);
  TellHistoryWarning(con, history);
  if (saved.result.ok) {
    if (!saved.result.warning.empty()) {
      SayNotSynced(con, row, std::string(core::kVarFile) + " and " + core::kCounterFile + " were",
                   saved.result.warning);
    }
    return true;
  }
  platform::SaveResult result = saved.result;
  if (saved.failed == 0 && result.detail.empty())
    result.detail = "(saving the record of the update, " + std::string(core::kPairRecord) + ")";
  std::vector<std::string> lines;
  if (backup) {
    lines.push_back("The back-up in " + folder.string());
    if (saved.pending) {
      lines.push_back("is incomplete: its VAR.DAT is new and its COUNTERS.DAT not yet;");
      lines.push_back("reading the back-up will complete it.");
    } else {
      lines.push_back("is incomplete: none of the files there was replaced.");
    }
    lines.push_back("Your catalogue is still here, in memory.");
    lines.push_back("Put the problem right, then make the back-up again.");
  } else {
    if (saved.pending) {
      lines.push_back("VAR.DAT is new, and COUNTERS.DAT will be put beside it");
      lines.push_back("when REELKP next starts or saves.");
    } else {
      lines.push_back("The old VAR.DAT and COUNTERS.DAT on the disk are unchanged.");
    }
    for (const std::string& line : KeptInMemory(cat)) lines.push_back(line);
    lines.push_back(kTryAgain);
  }
  SayNotSaved(con, row, Failed(saved), result, lines);
  return false;
}

// The stand-by screen of an update, from the current row.
void ShowUpdating(console::Console& con) {
  con.ShowCentred("Please stand by while files update.");
  con.PrintLine();
  con.PrintLine();
  con.ShowReverse(" ** DO NOT INTERRUPT! ** ");
  con.ShowReverse(" ** ALL DATA COULD BE LOST! ** ");
}

}  // namespace

bool WriteCatalogue(console::Console& con, core::Catalogue& cat) {
  int row = con.Row();
  ShowUpdating(con);
  if (cat.CounterFilePending() && con.drive().HomeInDrive()) {
    // The restored counter readings belong with the restored catalogue: until
    // both are in the data folder, neither replaces what is there.
    if (!SaveBoth(con, cat, row, false)) return false;
    cat.SetCounterFilePending(false);
    cat.SetFromBackup(false);
  } else if (!SaveDataFile(con, core::kVarFile, core::VarDatText(cat), row, kChangesKept)) {
    return false;
  }
  cat.MarkSaved();
  return true;
}

bool WriteBackup(console::Console& con, const core::Catalogue& cat) {
  int row = con.Row();
  ShowUpdating(con);
  return SaveBoth(con, cat, row, true);
}

bool WriteCounterFile(console::Console& con, core::Catalogue& cat) {
  if (cat.FromBackup() && con.drive().HomeInDrive()) {
    // Until the catalogue read from a backup is in the data folder, its
    // readings go there with its VAR.DAT: COUNTERS.DAT alone would stand
    // beside the VAR.DAT of the catalogue the backup replaced.
    cat.SetCounterFilePending(true);
    cat.MarkChanged();
    return false;
  }
  bool saved = SaveDataFile(con, core::kCounterFile, core::CounterFileText(cat), 0,
                            "The new readings stay in use: UPDATE files or the exit saves them.");
  if (!saved) {
    // The readings stay pending, and the next update or the exit writes them
    // with VAR.DAT ("9. UPDATE files" stands in reverse video meanwhile).
    cat.SetCounterFilePending(true);
    cat.MarkChanged();
  }
  return saved;
}

void UpdateFiles(console::Console& con, core::Catalogue& cat) {
  if (cat.ColourScheme()) con.Colour(1, 7, 8);
  con.Cls();
  con.Locate(6, 1);
  if (!cat.ChangedFlag()) {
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

}  // namespace session
