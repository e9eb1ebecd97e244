// Finding the folder of the catalogue from the environment.
#include "session/data_folder_choice.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "platform/system/devices.h"

namespace session {

bool HoldsDataFile(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  // The record of a pair update cut short counts: a start completes it.
  for (const char* name : {core::kVarFile, core::kCounterFile, core::kPairRecord}) {
    // The first name found settles it, so a folder holding nothing but the pair record counts too.
    if (drive.Holds(name)) return true;
  }
  return false;
}

std::filesystem::path DefaultDataFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  // An empty HOME is treated like an unset one. If the user database has no entry either, home
  // stays null or empty and is passed on like that.
  if (!home || !*home) {
    // pw_dir points into storage that a later getpwuid call may overwrite, so it is used straight
    // away below.
    if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
  }
  return platform::DefaultDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

platform::DataFolderFacts DataFolderFactsOfThisProcess() {
  platform::DataFolderFacts facts;
  facts.rk_data_dir = std::getenv("RK_DATA_DIR");
  std::error_code ec;
  // With the error code given, a current folder that cannot be found yields an empty path instead
  // of an exception.
  facts.current = std::filesystem::current_path(ec);
  facts.current_counts = true;
  facts.current_holds_data_file = HoldsDataFile(facts.current);
  facts.default_folder = DefaultDataFolderFromEnvironment();
  return facts;
}

std::string NoCatalogueThereText(const platform::DataFolderChoice& choice,
                                 const std::filesystem::path& default_folder) {
  // Answered before anything is looked up, as there is no folder to search or to name in the
  // message.
  if (choice.folder.empty()) {
    return "REELKP: no folder is named for the catalogue: give --data-dir DIR, or set RK_DATA_DIR or HOME.\n";
  }
  // This check also accepts a folder with only the pair record, which NoCatalogueText does not: a
  // start can still complete that update.
  if (HoldsDataFile(choice.folder)) return {};
  const std::string folder = platform::TerminalText(choice.folder.string());
  std::string text = "REELKP: there is no catalogue in " + folder + " (no VAR.DAT, no COUNTERS.DAT),\n" +
                     platform::FolderFromText(choice.from) + ".\n";
  std::error_code ec;
  // equivalent compares the folders themselves, so two spellings or a link to the same place count
  // as one, and the user is not sent back to the folder just found empty. If it fails, for
  // instance because a folder does not exist, it returns false and HoldsDataFile decides.
  if (!default_folder.empty() && !std::filesystem::equivalent(default_folder, choice.folder, ec) &&
      HoldsDataFile(default_folder)) {
    const std::string menu = platform::TerminalText(default_folder.string());
    // Returning here leaves out the advice on starting a new catalogue, since one already exists.
    return text + "The main menu's catalogue is in " + menu + ":\nREELKP --data-dir " + menu + " uses it.\n";
  }
  text += "To start one there: REELKP --data-dir " + folder +
          " --new TAPES CAPACITY, for example\n"
          "--new 12 74 (12 tapes of 74 Slots, 6:10 each)";
  // The main menu works in the default folder, so running it is suggested only when that is how
  // the folder was chosen.
  if (choice.from == platform::FolderFrom::kDefault) text += ", or run reelkeeper, the main menu";
  return text +
         ".\n"
         "To use another folder: REELKP --data-dir DIR, or RK_DATA_DIR=DIR; without them REELKP\n"
         "uses the current folder when it holds VAR.DAT or COUNTERS.DAT, else the main menu's.\n";
}

}  // namespace session
