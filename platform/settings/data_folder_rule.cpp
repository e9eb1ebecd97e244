// Choosing the folder of the catalogue.
#include "platform/settings/data_folder_rule.h"

namespace platform {

// Settles the folder from facts gathered beforehand, touching neither disk nor environment itself,
// and returns the source with it so that FolderFromText can word a message.
DataFolderChoice ChooseDataFolder(const DataFolderFacts& facts) {
  if (facts.option && !facts.option->empty()) {
    // An absolute option replaces the current folder in the join, while a relative one extends it:
    // ../films in /home/u becomes /home/films. The tidying works on the text alone, so symbolic
    // links are not resolved.
    return {(facts.current / *facts.option).lexically_normal(), FolderFrom::kOption};
  }
  if (facts.rk_data_dir && *facts.rk_data_dir) {
    return {(facts.current / facts.rk_data_dir).lexically_normal(), FolderFrom::kEnvironment};
  }
  if (facts.current_counts && facts.current_holds_data_file) return {facts.current, FolderFrom::kCurrent};
  return {facts.default_folder, FolderFrom::kDefault};
}

std::filesystem::path DefaultDataFolder(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored, as the base-folder rules say.
  if (xdg_data_home && *xdg_data_home == '/') return std::filesystem::path(xdg_data_home) / "reelkeeper";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "reelkeeper";
  return {};
}

std::string FolderFromText(FolderFrom from) {
  switch (from) {
    case FolderFrom::kOption:
      return "named by --data-dir";
    case FolderFrom::kEnvironment:
      return "named by RK_DATA_DIR";
    case FolderFrom::kCurrent:
      return "the current folder";
    case FolderFrom::kDefault:
      // Leaves the switch for the return below, which also covers a value outside the enumeration.
      break;
  }
  return "the main menu's data folder";
}

}  // namespace platform
