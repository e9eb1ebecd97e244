// The folder of the catalogue as this process finds it: the one rule of
// platform::ChooseDataFolder over the environment and the current folder, and
// what is said when that folder holds no catalogue.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings/data_folder_rule.h"

namespace session {

// Whether the folder holds either data file (VAR.DAT or COUNTERS.DAT, in any
// case, a dangling link counting too) or the record of an update of both.
bool HoldsDataFile(const std::filesystem::path& folder);

// The main menu's data folder from XDG_DATA_HOME and HOME (the home folder
// taken from the user database when HOME is unset).
std::filesystem::path DefaultDataFolderFromEnvironment();

// The facts of the rule in this process: RK_DATA_DIR, the current folder and
// whether it holds a data file, the main menu's data folder; no option, and
// the current folder counting, as for REELKP.
platform::DataFolderFacts DataFolderFactsOfThisProcess();

// What REELKP says when the chosen folder holds no data file: where it looked,
// why there, and how to choose another; where the main menu's data folder
// holds a catalogue it points there instead of advising a new one. Empty when
// the folder holds a data file.
std::string NoCatalogueThereText(const platform::DataFolderChoice& choice, const std::filesystem::path& default_folder);

}  // namespace session
