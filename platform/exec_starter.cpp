// Replacing this program by another.
#include "platform/exec_starter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

// Resolves a program name to a path and replaces the running process with it. A non-empty
// RK_MAIN_MENU wins and is returned untested, so a bad value shows up only when execv fails.
std::filesystem::path ExecStarter::ProgramPath(std::string_view dos_name) const {
  if (const char* menu = std::getenv("RK_MAIN_MENU"); menu && *menu) return menu;
  std::filesystem::path path = drive_.Resolve(dos_name);
  std::error_code ec;
  // Directories can carry execute permission too, hence the regular-file test.
  if (std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0) return path;
  return {};
}

void ExecStarter::StartProgram(std::string_view dos_name) {
  // A successful execv discards unwritten stdio buffers.
  std::fflush(nullptr);
  std::filesystem::path path = ProgramPath(dos_name);
  if (path.empty()) std::exit(0);
  std::string program = path.string();
  char* args[] = {program.data(), nullptr};
  execv(program.c_str(), args);
  // Reached only when execv has failed.
  std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  std::exit(1);
}

}  // namespace platform
