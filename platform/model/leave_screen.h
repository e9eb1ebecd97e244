// What a program leaves readable in the terminal once it has given the
// terminal back (which takes its own screen away): the rows of its last
// screen from the first to the last that holds text, without trailing blanks.
#pragma once

#include <string>

#include "platform/model/screen.h"

namespace platform {

// The rows as UTF-8 lines, each ended by a line feed; empty for a blank screen.
std::string ScreenLines(const TextScreen& screen);

}  // namespace platform
