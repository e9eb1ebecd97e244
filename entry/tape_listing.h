// The shared outputs on the tape occupancy: a tape on the screen, its printed
// label, the empty-tape list and the room check.
#pragma once

#include <string>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

enum class ShowTapeForm {
  kSorted,   // puts ShowTable in tape order, clears the screen, lists from row 1
  kInPlace,  // lists from the current row; ShowTable must already be in tape order
};

// The tape's shows with their times and counter readings, and its free space.
void ShowTape(console::Console& con, core::Catalogue& cat, int tape, ShowTapeForm form);
// The tape's six-line label on the printer (nothing for a tape without shows);
// ShowTable must be in tape order.
void PrintTapeLabel(console::Console& con, const core::Catalogue& cat, int tape);
// The empty tapes from the current row, then WaitAnyKey.
void ListEmptyTapes(console::Console& con, const core::Catalogue& cat);
// The number of shows that can still be added; below 5 the room message and WaitAnyKey.
int CheckRoom(console::Console& con, const core::Catalogue& cat);

}  // namespace entry
