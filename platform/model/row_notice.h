// A notice on row 25, which the programs' screens never use: what went wrong
// beside the screen (a printout lost, a save whose history was not kept),
// made to fit the row, a long path in it giving up its leading folders first
// so that what the notice says after the path (the reason) still shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/screen.h"

namespace platform {

// The text when it fits in `width` columns. Otherwise the longest word holding
// a '/' is shortened to "..." and its last parts, as many as fit (at least its
// last part); whatever is still too long is cut at the end.
std::string FitOnRow(const std::string& text, std::size_t width);

// The text in rows of at most `width` columns, each broken at a blank (the
// blank left out); a word longer than a row is cut at the row's end.
std::vector<std::string> BrokenIntoRows(std::string_view text, std::size_t width);

// A notice that stands until the user has had the chance to read it: put on
// row 25 in reverse video, put back there when a clear of the screen has
// taken it before it was shown, and let go once a key has been read after it
// was shown (the next clear then takes it away).
class StandingNotice {
 public:
  void Raise(std::string_view text);
  // Before the screen is shown: row 25 holds the notice while it stands.
  void BeforeShow(TextScreen& screen);
  // A key has been read.
  void KeyRead();
  bool Standing() const { return !text_.empty(); }

 private:
  std::string text_;  // the whole row; empty when no notice stands
  bool shown_ = false;
};

}  // namespace platform
