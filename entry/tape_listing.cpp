// A tape's shows on the screen, and the list of empty tapes.
#include "entry/tape_listing.h"

#include "core/counter_table.h"
#include "core/show_sort.h"
#include "core/time_text.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "platform/model/number_text.h"
#include "session/ensure_sort_order.h"

namespace entry {

void ShowTape(console::Console& con, core::Catalogue& cat, int tape, ShowTapeForm form, const ListingRoom& room) {
  if (form == ShowTapeForm::kSorted) {
    // The loop below stops at the first show of a later tape, so the sort has to come before it.
    session::EnsureSortOrder(con, cat, core::SortOrder::kByTape);
    con.Cls();
  }
  const std::string tape_text = platform::TwoDigitText(tape);
  if (cat.IsEmptyTape(tape)) {
    con.ShowCentred("Tape " + tape_text + " is empty!");
    return;
  }
  // Kept because the rows below switch to colour 7; a continued page needs the heading's colour
  // back.
  const int heading_colour = con.screen().Foreground();
  con.ShowCentred("Tape " + tape_text);
  con.PrintLine();
  // Before `lines` lines that belong together: a new page when they do not fit.
  auto make_room = [&](int lines) {
    // The current row counts as the first of the lines: with last_row 22, three lines fit from row
    // 20 but not from row 21.
    if (con.Row() + lines - 1 <= room.last_row) return;
    con.WaitAnyKey();
    if (cat.ColourScheme()) con.Colour(heading_colour);
    con.Cls();
    if (room.top) room.top();
    con.ShowCentred("Tape " + tape_text + ", continued");
    con.PrintLine();
  };
  for (const core::ShowRecord& record : cat.ShowTable()) {
    if (record.IsVacant() || record.Tape() > tape) break;
    if (record.Tape() < tape) continue;
    make_room(1);
    int start = record.Start(), end = record.End();
    // Set after make_room, which may just have gone back to the heading's colour for a new page.
    if (cat.ColourScheme()) con.Colour(7);
    int row = con.Row();
    con.Locate(row, 1);
    con.Print(QuotedTitle(record));
    con.Locate(row, 32);
    con.Print(core::ClockText(start) + "-" + core::ClockText(end));
    con.Locate(row, 45);
    con.Print("(Counters: " + core::CounterText(cat, start) + "-" + core::CounterText(cat, end) + ")");
    con.Locate(row, 73);
    con.PrintLine(cat.CategoryTag(record.Category()));
  }
  // Two line ends and the total are kept together, so the total cannot land alone below last_row.
  make_room(3);
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Total empty space- " + core::ClockText(cat.FreeCount(tape)));
}

void ListEmptyTapes(console::Console& con, const core::Catalogue& cat) {
  std::string list;
  for (int t = 1; t <= cat.TapesInUse(); ++t) {
    if (cat.IsEmptyTape(t)) list += platform::NumberText(t) + " ";
  }
  // An empty list also covers a catalogue with no tapes in use, where the loop does not run.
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
