// CREATE entries: records one new show on a tape, ordinarily or in a free run
// that FIND space has found.
#pragma once

#include <string>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// The show while it is being entered.
struct PendingEntry {
  int tape = 0;
  int start = 0;      // the first Slot
  int length = 0;     // in Slots; 0 until accepted
  std::string title;  // as typed, 1 to 28 characters
  int category = 0;   // 1 to 4
};

void CreateEntry(console::Console& con, core::Catalogue& cat);

// How an entry made for FIND space ended.
enum class FindModeEnd {
  kStored,   // the show is stored and "Item successfully entered" shown
  kRefused,  // nothing stored: something is recorded in the stretch asked for
  kRedone,   // the user chose F3 (re-do) and an ordinary run has taken over and ended
};

// The dialogue in FindMode: pending holds the tape and start chosen by FIND
// space, which has written "Tape " + tape on row 3 and the time prompt from row
// 10. Asks from the length on; the confirmation offers no F5.
FindModeEnd CreateEntryInFindMode(console::Console& con, core::Catalogue& cat, PendingEntry& pending);

}  // namespace entry
