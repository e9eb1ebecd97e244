// Which program on this system stands for a DOS program name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/devices.h"

namespace platform {

// The command line (program path first) that starts the DOS program
// `dos_name` ("RK", "A:RK", "a:rk": the drive and the case do not matter).
// For RK the main-menu setting, when not empty, names the command: a program
// and its arguments separated by blanks, run without a shell. Otherwise an
// executable of that name (as written, in capitals or in small letters) is
// looked for in the absolute folders of `path`; the current folder is never
// searched unless PATH names it by its full path. Nothing when none is found.
std::optional<std::vector<std::string>> ProgramCommand(std::string_view dos_name, const char* main_menu,
                                                       const char* path);

// Ends this program by starting the DOS program in its place, as
// ProgramCommand finds it from RK_MAIN_MENU and PATH. When nothing can be
// started, the program simply ends (status 0), as it would have after the
// other program; a main-menu setting that names nothing is reported first.
[[noreturn]] void ReplaceProgram(std::string_view dos_name);

// The program starter of a program that has no terminal open.
class ReplacingStarter : public ProgramStarter {
 public:
  void StartProgram(std::string_view dos_name) override { ReplaceProgram(dos_name); }
};

}  // namespace platform
