// Finding the programs of the suite.
#include "suite/programs.h"

#include <unistd.h>

#include <optional>

#include "platform/system/program_start.h"

namespace suite {
namespace {

std::filesystem::path FirstIn(const std::vector<std::filesystem::path>& folders, const char* name) {
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    std::filesystem::path file = (folder / name).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

}  // namespace

ProgramPaths FindPrograms(const std::filesystem::path& own_folder, const std::filesystem::path& libexec,
                          const char* path) {
  ProgramPaths paths;
  paths.reelkp = FirstIn({own_folder}, "REELKP");
  if (paths.reelkp.empty()) {
    if (auto found = platform::FindOnPath("REELKP", path)) paths.reelkp = *found;
  }
  // The installed folder comes first: beside a main menu installed in /usr/bin
  // stands the system's own install. The build folder has the set-up program
  // under its build name too.
  paths.logo = FirstIn({libexec, own_folder}, "logo");
  paths.install = FirstIn({libexec}, "install");
  if (paths.install.empty()) paths.install = FirstIn({own_folder}, "reelkeeper-install");
  paths.libexec = libexec.lexically_normal();
  return paths;
}

}  // namespace suite
