// What REELKP says of a folder whose catalogue it cannot read or lock.
#include "session/catalogue_texts.h"

#include <system_error>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "platform/system/devices.h"

namespace session {

std::string NoCatalogueText(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  for (const char* name : {core::kVarFile, core::kCounterFile}) {
    // One file is enough to count as a catalogue. With only COUNTERS.DAT there, the result is
    // empty and CannotReadText goes on to give the load report.
    if (drive.Holds(name)) return {};
  }
  // The example's figures agree: 6:10 is 6 x 60 + 10 = 370, which is 74 Slots of 5 each.
  return "REELKP: there is no catalogue in " + platform::TerminalText(folder.string()) +
         " (no VAR.DAT, no COUNTERS.DAT).\n"
         "To start one there: REELKP --data-dir " +
         platform::TerminalText(folder.string()) +
         " --new TAPES CAPACITY, for example\n"
         "--new 12 74 (12 tapes of 74 Slots, 6:10 each). To use another folder:\n"
         "REELKP --data-dir DIR, or RK_DATA_DIR=DIR.\n";
}

std::string CannotReadText(const core::LoadReport& report, const std::filesystem::path& folder) {
  // Asked first, so that a folder with neither file gets advice on starting a catalogue and the
  // load report is left out.
  if (std::string none = NoCatalogueText(folder); !none.empty()) return none;
  return "REELKP: the catalogue cannot be read; nothing has been written.\n" + report.Text();
}

std::string LockRefusedText(const std::filesystem::path& folder, const platform::FolderLock& lock) {
  // A lock can also fail with no other holder. Then the lock's own error is shown, with the folder
  // it arose in.
  if (!lock.held_elsewhere()) {
    return "REELKP: cannot use the folder " + platform::TerminalText(lock.busy_folder().string()) + ": " +
           lock.error() + "\n";
  }
  // The paths are compared as written, without a look at the disk. If the files in A are links
  // into B and B is busy, the two differ and the last text names both folders.
  if (lock.busy_folder() == folder) {
    return "REELKP: the catalogue in " + platform::TerminalText(folder.string()) +
           " is already open in another REELKP; close that one first.\n";
  }
  return "REELKP: the catalogue in " + platform::TerminalText(folder.string()) + " is kept in " +
         platform::TerminalText(lock.busy_folder().string()) +
         " (its files are links there), which is already open in another REELKP; close that one first.\n";
}

}  // namespace session
