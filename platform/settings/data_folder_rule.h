// The one rule every program and mode keeps to for the folder of the
// catalogue: --data-dir, else RK_DATA_DIR, else (for REELKP) the current
// folder when it holds a data file, else the main menu's data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// What named the folder.
enum class FolderFrom { kOption, kEnvironment, kCurrent, kDefault };

struct DataFolderFacts {
  std::optional<std::string> option;  // --data-dir DIR
  const char* rk_data_dir = nullptr;  // RK_DATA_DIR; null when unset
  std::filesystem::path current;      // the current folder
  // Whether the current folder holds VAR.DAT or COUNTERS.DAT, and whether
  // that counts (for REELKP, not for the main menu).
  bool current_holds_data_file = false;
  bool current_counts = false;
  std::filesystem::path default_folder;  // DefaultDataFolder's
};

struct DataFolderChoice {
  std::filesystem::path folder;  // empty when nothing names one
  FolderFrom from = FolderFrom::kDefault;
};

// A relative --data-dir or RK_DATA_DIR is taken in the current folder; an
// empty one counts as not given.
DataFolderChoice ChooseDataFolder(const DataFolderFacts& facts);

// The main menu's data folder: XDG_DATA_HOME/reelkeeper when that is an
// absolute path, else HOME/.local/share/reelkeeper; empty when neither says.
std::filesystem::path DefaultDataFolder(const char* xdg_data_home, const char* home);

// How the folder was chosen, for a message: "named by --data-dir", ...
std::string FolderFromText(FolderFrom from);

}  // namespace platform
