// Which program on this system stands for a DOS program name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace platform
