// The last screen as plain lines.
#include "platform/model/leave_screen.h"

#include "platform/model/cp437.h"

namespace platform {

// One pass finds the first and last rows with text, a second joins them, keeping blank rows
// between; first stays 0 on a blank screen.
std::string ScreenLines(const TextScreen& screen) {
  int first = 0, last = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (screen.TrimmedRow(row).empty()) continue;
    if (!first) first = row;
    last = row;
  }
  std::string out;
  for (int row = first; first && row <= last; ++row) out += Cp437ToUtf8(screen.TrimmedRow(row)) + "\n";
  return out;
}

}  // namespace platform
