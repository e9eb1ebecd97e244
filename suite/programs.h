// The three programs the main menu starts, where they are, and the two ways
// it starts them: in its own place, or as a child it waits for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/program_run.h"

namespace suite {

// The programs' paths; empty where one was not found.
struct ProgramPaths {
  std::filesystem::path reelkp;
  std::filesystem::path logo;
  std::filesystem::path install;
  // The folder where logo and install were looked for.
  std::filesystem::path libexec;
  // Where a program was found but passed over, since another user may change it.
  std::vector<std::filesystem::path> passed_over;
  // What opens a file on the desktop (xdg-open); empty where there is no
  // desktop (neither DISPLAY nor WAYLAND_DISPLAY) or no such program.
  std::filesystem::path opener;
};

// REELKP beside the main menu (in the build folder or the installed bin
// folder), else on PATH; logo and install, for the installed main menu, in
// `libexec` (the installed folder of the programs kept off PATH), and for the
// main menu of the build folder beside it, install under its build name
// reelkeeper-install. A program that another user may change, in its file or
// in a folder above it, is never taken.
ProgramPaths FindPrograms(const std::filesystem::path& own_folder, const std::filesystem::path& libexec,
                          const char* path, bool installed);
// xdg-open on PATH when display or wayland (the environment's DISPLAY and
// WAYLAND_DISPLAY) names a desktop; else empty.
std::filesystem::path FindOpener(const char* path, const char* display, const char* wayland);

class Programs {
 public:
  virtual ~Programs() = default;
  // Ends the main menu by starting the command in its place, in the data
  // folder. Returns only when that fails, with the reason.
  virtual std::string Replace(const std::vector<std::string>& command) = 0;
  // Runs the command in the data folder on the terminal and waits for it;
  // then what it left on the terminal stands until a key.
  virtual platform::ChildEnd Run(const std::vector<std::string>& command) = 0;
  // Starts the command apart from the terminal (no input, its output
  // dropped) and does not wait for it: a browser lives on after the menu.
  // Gives the reason when it could not be started, else "".
  virtual std::string Start(const std::vector<std::string>& command) = 0;
};

}  // namespace suite
