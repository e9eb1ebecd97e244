// The shared outputs on the tape occupancy: a tape on the screen, its printed
// label, the empty-tape list and the room check.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

enum class ShowTapeForm {
  kSorted,   // puts ShowTable in tape order, clears the screen, lists from row 1
  kInPlace,  // lists from the current row; ShowTable must already be in tape order
};

// Where a tape listing may write: down to `last_row`, the rows below being the
// caller's (its prompt). A line that would fall below it first waits for a key
// ("[ Press any key to continue ]" on row 24), then the listing goes on at the
// top of a cleared screen, under what `top` writes there (the caller's own
// lines, such as a report the prompt refers to) and the tape's heading again.
struct ListingRoom {
  int last_row = platform::kScrollRows - 1;
  std::function<void()> top;
};

// The tape's shows with their times and counter readings, and its free space,
// in pages that leave the caller its rows: every line is seen before the
// caller's prompt goes below it.
void ShowTape(console::Console& con, core::Catalogue& cat, int tape, ShowTapeForm form, const ListingRoom& room = {});
// The empty tapes from the current row, then WaitAnyKey.
void ListEmptyTapes(console::Console& con, const core::Catalogue& cat);

}  // namespace entry
