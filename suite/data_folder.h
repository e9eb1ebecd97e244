// The data folder of one person: where the main menu keeps the catalogue, the
// display set-up, the printouts and the backups, and starts REELKP.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/safe_file.h"

namespace suite {

// The folder from its settings, by the rule REELKP keeps to but for the
// current folder, which the main menu does not look in: --data-dir (a
// relative one taken in `current`), else RK_DATA_DIR, else
// XDG_DATA_HOME/reelkeeper when that is an absolute path, else
// HOME/.local/share/reelkeeper. Empty when none of them says.
std::filesystem::path DataFolder(const std::optional<std::string>& option, const char* data_dir,
                                 const char* xdg_data_home, const char* home, const std::filesystem::path& current);

// The folder the option and the environment name, the home folder taken from
// the user database when HOME is unset.
std::filesystem::path DataFolderFromEnvironment(const std::optional<std::string>& option);

// Makes the folder, and every missing folder above it, with mode 0700 (for
// the owner alone); folders that exist are left as they are. Returns an empty
// text, or why the folder cannot be used. Every call goes through ops.
std::string MakeDataFolder(const std::filesystem::path& folder, platform::FileOps& ops = platform::SystemFileOps());

}  // namespace suite
