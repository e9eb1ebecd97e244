// A tape's shows on the screen, and the list of empty tapes.
#include "entry/tape_listing.h"

#include "core/counter_table.h"
#include "core/show_sort.h"
#include "entry/occupancy.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "platform/model/number_text.h"

namespace entry {

void ShowTape(console::Console& con, core::Catalogue& cat, const std::string& tape, ShowTapeForm form) {
  if (form == ShowTapeForm::kSorted) {
    core::EnsureSortOrder(con, cat, core::SortOrder::kByTape);
    con.Cls();
  }
  int t = static_cast<int>(platform::NumberValue(tape));
  if (IsEmptyTape(cat, t)) {
    con.ShowCentred("Tape " + tape + " is empty!");
    return;
  }
  con.ShowCentred("Tape " + tape);
  con.PrintLine();
  for (const std::string& record : cat.ShowTable) {
    if (core::IsVacant(record) || core::RecordTape(record) > t) break;
    if (core::RecordTape(record) < t) continue;
    int start = core::RecordStart(record), end = start + core::RecordLength(record);
    if (cat.Colours()) con.Colour(7);
    int row = con.Row();
    con.Locate(row, 1);
    con.Print(QuotedTitle(record));
    con.Locate(row, 32);
    con.Print(ClockText(start) + "-" + ClockText(end));
    con.Locate(row, 45);
    con.Print("(Counters: " + core::CounterText(cat, start) + "-" + core::CounterText(cat, end) + ")");
    con.Locate(row, 73);
    con.PrintLine(cat.CategoryTag(core::RecordCategory(record)));
  }
  const std::string& record = cat.TapeTable[static_cast<std::size_t>(t)];
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Total empty space- " + ClockText(core::FreeCount(record)));
}

void ListEmptyTapes(console::Console& con, const core::Catalogue& cat) {
  std::string list;
  for (int t = 1; t <= cat.TapesInUse; ++t) {
    if (IsEmptyTape(cat, t)) list += platform::NumberText(t) + " ";
  }
  if (list.empty()) {
    con.ShowCentred("There are no empty tapes.");
  } else {
    con.ShowCentred("The following tapes are empty:");
    con.PrintLine();
    con.PrintLine();
    con.ShowCentred(list);
  }
  con.WaitAnyKey();
}

}  // namespace entry
