// Finding and making the data folder.
#include "suite/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/model/terminal_text.h"
#include "platform/settings/data_folder_rule.h"
#include "session/data_folder_choice.h"

namespace suite {

// Settles which folder holds a person's data, then makes sure that it can be used. Both lookup
// functions fill the same facts and leave the ranking to ChooseDataFolder; one takes its values as
// arguments, the other starts from those of the running process. MakeDataFolder takes the chosen
// path and answers in text, where an empty string means success, so a caller tests that text
// before using the folder.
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

std::string MakeDataFolder(const std::filesystem::path& folder, platform::FileOps& ops) {
  namespace fs = std::filesystem;
  if (folder.empty()) return "no data folder is known: set RK_DATA_DIR or HOME";
  std::vector<fs::path> missing;
  struct stat st {};
  // Climbs from the folder towards the root, noting what is missing: with only /a there, /a/b/c
  // gives /a/b/c and then /a/b. An error other than ENOENT also ends the climb and shows up in the
  // checks further down.
  for (fs::path at = folder; !at.empty() && ops.Stat(at.c_str(), &st) != 0 && errno == ENOENT; at = at.parent_path()) {
    missing.push_back(at);
    // The root is its own parent, so without this the climb would not end there; a relative path
    // ends at an empty parent instead.
    if (at == at.parent_path()) break;
  }
  // Taken backwards, since a parent has to exist before mkdir can make its child.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (ops.Mkdir(it->c_str(), 0700) == 0) {
      // Whatever the umask took away.
      int fd = ops.Open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
      if (fd >= 0) {
        ops.Fchmod(fd, 0700);
        ops.Close(fd);
      }
    } else if (errno != EEXIST) {
      return "cannot make the data folder " + platform::TerminalText(it->string()) + ": " + std::strerror(errno);
    }
  }
  // Stat follows links, so a link to a folder passes. A plain file needs this test of its own, as
  // its mode bits could satisfy Access below.
  if (ops.Stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    return "the data folder " + platform::TerminalText(folder.string()) + " is not a folder";
  }
  if (ops.Stat(folder.c_str(), &st) != 0 || ops.Access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    return "the data folder " + platform::TerminalText(folder.string()) + " cannot be used: " + std::strerror(errno);
  }
  return {};
}

}  // namespace suite
