// Which program on this system stands for a DOS program name, and starting it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/devices.h"

namespace platform {

// The program that stands for "RK" when RK_MAIN_MENU does not name one.
inline constexpr const char* kMainMenuProgram = "reelkeeper";

// Splits a command line into words as a shell would, without running one:
// blanks and tabs separate words; '...' keeps what it holds as it is; "..."
// does too, except that a backslash there keeps a following ", \, $ or `; a
// backslash outside quotes keeps the next character. Nothing when a quote is
// left open or a line ends in a backslash.
std::optional<std::vector<std::string>> SplitCommand(std::string_view text);

// What a program start has to go by.
struct ProgramPlaces {
  const char* main_menu = nullptr;  // RK_MAIN_MENU; null when unset
  const char* path = nullptr;       // PATH; null when unset
  // Looked in for the default main menu before PATH: the running program's
  // own folder first.
  std::vector<std::filesystem::path> own_folders;
  // The running program, which is never started again in its own place.
  std::filesystem::path self;
};

// The command line (program path first) for a DOS program name, or nothing to
// start, with the reason when there is one worth telling.
struct ProgramChoice {
  std::vector<std::string> command;  // empty: nothing is started
  std::string problem;               // empty unless something is wrong
};

// The command for `dos_name` ("RK", "A:RK", "a:rk": the drive and the case do
// not matter). For RK, RK_MAIN_MENU names the command (split by SplitCommand;
// "none" names nothing); unset or empty, reelkeeper is looked for in the own
// folders, then on PATH. Any other name is looked for on PATH as written, in
// capitals or in small letters. A name with a slash is a path; PATH's
// relative folders are never searched. A program that another user may change
// (WhoElseMayChange) is passed over.
ProgramChoice ProgramCommand(std::string_view dos_name, const ProgramPlaces& places);

// Where another user than this one and root may change the file: the file
// itself or a folder above it (a sticky folder guards what lies in it, but not
// the folder of the file itself, where a missing name can be planted); empty
// when nobody else may. A program is started only from a place nobody else may
// change, as sudo and ssh keep to for the files they trust.
std::filesystem::path WhoElseMayChange(const std::filesystem::path& file);

// An executable of that name in PATH's absolute folders.
std::optional<std::filesystem::path> FindOnPath(std::string_view name, const char* path);

// The places of the running program: RK_MAIN_MENU, PATH, the program's own
// folder and then `also`.
ProgramPlaces PlacesOfThisProgram(const std::vector<std::filesystem::path>& also = {});

// Ends this program by starting the DOS program in its place, as
// ProgramCommand finds it. When nothing can be started, the program simply
// ends (status 0), as it would have after the other program, saying why first
// when something was wrong.
[[noreturn]] void ReplaceProgram(std::string_view dos_name, const ProgramPlaces& places);
[[noreturn]] void ReplaceProgram(std::string_view dos_name);

// The program starter of a program that has no terminal open.
class ReplacingStarter : public ProgramStarter {
 public:
  explicit ReplacingStarter(ProgramPlaces places = PlacesOfThisProgram()) : places_(std::move(places)) {}
  void StartProgram(std::string_view dos_name) override { ReplaceProgram(dos_name, places_); }

 private:
  ProgramPlaces places_;
};

}  // namespace platform
