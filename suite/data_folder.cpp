// Finding and making the data folder.
#include "suite/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/model/terminal_text.h"
#include "platform/settings/data_folder_rule.h"
#include "session/data_folder_choice.h"

namespace suite {

std::filesystem::path DataFolder(const std::optional<std::string>& option, const char* data_dir,
                                 const char* xdg_data_home, const char* home, const std::filesystem::path& current) {
  platform::DataFolderFacts facts;
  facts.option = option;
  facts.rk_data_dir = data_dir;
  facts.current = current;
  facts.default_folder = platform::DefaultDataFolder(xdg_data_home, home);
  return platform::ChooseDataFolder(facts).folder;
}

std::filesystem::path DataFolderFromEnvironment(const std::optional<std::string>& option) {
  platform::DataFolderFacts facts = session::DataFolderFactsOfThisProcess();
  facts.option = option;
  facts.current_counts = false;
  return platform::ChooseDataFolder(facts).folder;
}

std::string MakeDataFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return "no data folder is known: set RK_DATA_DIR or HOME";
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) == 0) {
      ::chmod(it->c_str(), 0700);  // whatever the umask took away
    } else if (errno != EEXIST) {
      return "cannot make the data folder " + platform::TerminalText(it->string()) + ": " + std::strerror(errno);
    }
  }
  if (!fs::is_directory(folder, ec)) {
    return "the data folder " + platform::TerminalText(folder.string()) + " is not a folder";
  }
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    return "the data folder " + platform::TerminalText(folder.string()) + " cannot be used: " + std::strerror(errno);
  }
  return {};
}

}  // namespace suite
