// The display set-up program: decides whether the screen shows colour and
// records "MONO" or "COLOR" in RKCON.VID for the main-menu program.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace install {

inline constexpr const char* kConfigFile = "RKCON.VID";

// "MONO" when the answer starts with N or n, otherwise "COLOR".
std::string AnswerWord(std::string_view answer);

// How the set-up ended, and the program's exit status for each.
enum class Outcome {
  kSaved = 0,     // RKCON.VID written, the completion line shown
  kNotSaved = 1,  // RKCON.VID could not be written; the screen says why
  kLeft = 130,    // Escape or Ctrl+C at the question: RKCON.VID left as it was
};

// The whole program on the console for the given video mode byte: the
// question (unless the mode is 7), RKCON.VID written, the completion line.
Outcome Install(console::Console& con, int video_mode);

}  // namespace install
