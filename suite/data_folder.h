// The data folder of one person: where the main menu keeps the catalogue, the
// display set-up, the printouts and the backups, and starts REELKP.
#pragma once

#include <filesystem>
#include <string>

namespace suite {

// The folder from its settings: RK_DATA_DIR (a relative one taken in
// `current`), else XDG_DATA_HOME/reelkeeper when that is an absolute path,
// else HOME/.local/share/reelkeeper. Empty when none of them says.
std::filesystem::path DataFolder(const char* data_dir, const char* xdg_data_home, const char* home,
                                 const std::filesystem::path& current);

// The folder the environment names, the home folder taken from the user
// database when HOME is unset.
std::filesystem::path DataFolderFromEnvironment();

// Makes the folder, and every missing folder above it, with mode 0700 (for
// the owner alone); folders that exist are left as they are. Returns an empty
// text, or why the folder cannot be used.
std::string MakeDataFolder(const std::filesystem::path& folder);

}  // namespace suite
