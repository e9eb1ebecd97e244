// The rules a catalogue keeps at all times: what the loader demands of the
// data files and what every edit keeps. The loader reports a breach against
// the line of the file; the test rig checks them after every command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"

namespace core {

// Where a rule is broken: the item of the catalogue it is about.
enum class InvariantItem {
  kCategoryCount,  // index: the category
  kCategorySlots,  // index: the category
  kFreeSlotTotal,
  kTapesInUse,
  kCurrentDate,
  kTapeCapacity,
  kEmptyTapeText,
  kTape,     // index: the tape
  kShow,     // index: the record
  kLabel,    // index: the LabelTable entry
  kCounter,  // index: the CounterTable entry
  kSortState,
};

struct InvariantBreach {
  InvariantItem item;
  int index = 0;
  std::string message;
};

// Every rule the catalogue breaks; none for a sound one:
// - TapeCapacity 1 to 99, EmptyTapeText its two digits, TapesInUse 1 to 90,
//   CurrentDate a day of the calendar, MM/DD/YY;
// - every TapeRecord of tapes 1 to 90 of its form, its FreeCount the number
//   of its free Slots, every tape above TapesInUse empty, entry 0 empty;
// - every ShowRecord vacant or a show of its form on a tape in use that ends
//   on the tape, record 300 vacant;
// - the Slots of every show marked taken on its tape, no two shows sharing a
//   Slot, every taken Slot belonging to a show;
// - CategoryCount and CategorySlots those of the shows, FreeSlotTotal the sum
//   of the FreeCounts of the tapes in use;
// - the title phrases 1 to 28 characters a title may hold, no label empty,
//   none with a control code or a double quote; counter reading 0 is 0, the others 0 to
//   32767;
// - under a SortState other than unsorted, the shows at the front of the
//   table in that order (the category digit left aside: a change of category
//   keeps SortState) and every VacantRecord behind them.
std::vector<InvariantBreach> CheckInvariants(const Catalogue& cat);

// Every breach, one a line.
std::string InvariantText(const std::vector<InvariantBreach>& breaches);

// The checks of one item, shared with the loader, which names the line of
// the item in front. Empty when the item is sound; tapes_in_use 0 when it is
// not known.
// EmptyTapeText against TapeCapacity.
std::string EmptyTapeTextProblem(std::string_view text, int capacity);
// TapeRecord `tape` (1 to 90) of its form, and empty when it is not in use;
// the message names the tape.
std::string TapeProblem(int tape, std::string_view record, int tapes_in_use, int capacity);
// ShowRecord `number` (0 to 300) vacant or a show of its form that fits, and
// vacant when it is the last; the message names the record.
std::string ShowProblem(int number, std::string_view record, int tapes_in_use, int capacity);
// The checks of a record alone, without its number.
std::string TapeRecordProblem(std::string_view record, int capacity);
std::string ShowRecordProblem(std::string_view record, int tapes_in_use, int capacity);
// LabelTable entry 1 to 14; the message leaves the entry to the caller.
std::string LabelProblem(int entry, std::string_view label);
// The date of the last update: MM/DD/YY, a day of the calendar.
std::string DateProblem(const std::string& date);

}  // namespace core
