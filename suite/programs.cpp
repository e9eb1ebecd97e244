// Finding the programs of the suite.
#include "suite/programs.h"

#include <unistd.h>

#include <optional>

#include "platform/system/program_start.h"

namespace suite {
namespace {

// The first folder holding an executable of that name that nobody else may
// change; one that another user may change is noted in `passed_over`.
std::filesystem::path FirstIn(const std::vector<std::filesystem::path>& folders, const char* name,
                              std::vector<std::filesystem::path>& passed_over) {
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    std::filesystem::path file = (folder / name).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), X_OK) != 0) continue;
    std::filesystem::path other = platform::WhoElseMayChange(file);
    if (other.empty()) return file;
    passed_over.push_back(other);
  }
  return {};
}

}  // namespace

ProgramPaths FindPrograms(const std::filesystem::path& own_folder, const std::filesystem::path& libexec,
                          const char* path, bool installed) {
  ProgramPaths paths;
  paths.reelkp = FirstIn({own_folder}, "REELKP", paths.passed_over);
  if (paths.reelkp.empty()) {
    if (auto found = platform::FindOnPath("REELKP", path)) paths.reelkp = *found;
  }
  // The installed main menu takes the installed programs, and only those; the
  // one in the build folder takes those beside it, the set-up program under
  // its build name.
  if (installed) {
    paths.logo = FirstIn({libexec}, "logo", paths.passed_over);
    paths.install = FirstIn({libexec}, "install", paths.passed_over);
    paths.libexec = libexec.lexically_normal();
  } else {
    paths.logo = FirstIn({own_folder}, "logo", paths.passed_over);
    paths.install = FirstIn({own_folder}, "reelkeeper-install", paths.passed_over);
    paths.libexec = own_folder.lexically_normal();
  }
  return paths;
}

std::filesystem::path FindOpener(const char* path, const char* display, const char* wayland) {
  bool desktop = (display && *display) || (wayland && *wayland);
  if (!desktop) return {};
  if (auto found = platform::FindOnPath("xdg-open", path)) return *found;
  return {};
}

}  // namespace suite
