// Finding and making the data folder.
#include "suite/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace suite {

std::filesystem::path DataFolder(const char* data_dir, const char* xdg_data_home, const char* home,
                                 const std::filesystem::path& current) {
  namespace fs = std::filesystem;
  // An absolute data_dir replaces `current` in the join, so one expression serves both kinds. The
  // dots are resolved by text alone: ../b seen from /srv/a gives /srv/b.
  if (data_dir && *data_dir) return (current / data_dir).lexically_normal();
  // A relative XDG_DATA_HOME is to be ignored, as the base-folder rules say.
  if (xdg_data_home && *xdg_data_home == '/') return fs::path(xdg_data_home) / "reelkeeper";
  if (home && *home) return fs::path(home) / ".local" / "share" / "reelkeeper";
  // The empty path is the sign for MakeDataFolder to say which settings are needed.
  return {};
}

std::filesystem::path DataFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // The text belongs to the user database and lasts only until its next lookup; DataFolder
    // copies it into a path before that.
    if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
  }
  std::error_code ec;
  std::filesystem::path current = std::filesystem::current_path(ec);
  return DataFolder(std::getenv("RK_DATA_DIR"), std::getenv("XDG_DATA_HOME"), home, current);
}

std::string MakeDataFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return "no data folder is known: set RK_DATA_DIR or HOME";
  std::vector<fs::path> missing;
  std::error_code ec;
  // Climbs from the folder to the first one that exists, so the list runs from the deepest up and
  // is made in reverse, parents first. If only /home/a exists, .local is made before share, and
  // share before reelkeeper.
  for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
    missing.push_back(at);
    // The root is its own parent; without this the climb would never end there.
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // A folder that has appeared since the climb is accepted; whether it really is a folder is
    // checked below.
    if (::mkdir(it->c_str(), 0700) == 0) {
      ::chmod(it->c_str(), 0700);  // whatever the umask took away
    } else if (errno != EEXIST) {
      return "cannot make the data folder " + it->string() + ": " + std::strerror(errno);
    }
  }
  if (!fs::is_directory(folder, ec)) return "the data folder " + folder.string() + " is not a folder";
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    return "the data folder " + folder.string() + " cannot be used: " + std::strerror(errno);
  }
  return {};
}

}  // namespace suite
