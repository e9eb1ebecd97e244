// The three-keystroke time entry with its F1-F8 shorthand.
#pragma once

#include <string>

#include "console/console.h"
#include "core/catalogue.h"
#include "core/time_text.h"

namespace entry {

struct TimeEntry {
  int slots = 0;
  std::string clock;  // "1:35", ClockText of slots
};

// Reads a time at the cursor: three keys, or one of F1 to F8.
TimeEntry EnterTime(console::Console& con, const core::Catalogue& cat);
// The nine centred instruction lines from the current row.
void ShowTimePrompt(console::Console& con);

}  // namespace entry
