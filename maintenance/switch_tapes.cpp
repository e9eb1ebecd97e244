// SWITCH tape numbers: every show of one tape moves to the other number and the
// two TapeRecords trade places.
#include "maintenance/switch_tapes.h"

#include <utility>

#include "core/show_sort.h"
#include "entry/tape_number.h"
#include "platform/model/number_text.h"

namespace maintenance {
namespace {

// Rewrites the tape field of every show on a to b and on b to a.
void ExchangeTapes(core::Catalogue& cat, int a, int b) {
  for (core::ShowRecord& record : cat.ShowTable) {
    if (record.IsVacant()) continue;
    if (record.Tape() == b) {
      record.SetTape(a);
    } else if (record.Tape() == a) {
      record.SetTape(b);
    }
  }
  std::swap(cat.TapeTable[static_cast<std::size_t>(a)], cat.TapeTable[static_cast<std::size_t>(b)]);
}

}  // namespace

void SwitchTapes(console::Console& con, core::Catalogue& cat) {
  con.Cls();
  con.Locate(7, 1);
  con.ShowCentred("What is the number of the");
  con.PrintLine();
  con.ShowCentred("first of the two tapes you");
  con.PrintLine();
  con.ShowCentred("want to switch?");
  con.Locate(14, 21);
  std::optional<int> first = entry::EnterTapeNumber(con, cat);
  if (!first) return;
  con.Locate(9, 26);
  con.Print("Second");
  con.ClearRows(14, 14);
  con.Locate(14, 21);
  std::optional<int> second = entry::EnterTapeNumber(con, cat);
  if (!second) return;
  const int a = *first, b = *second;

  con.StandBy();
  ExchangeTapes(cat, a, b);

  con.Cls();
  con.Locate(7, 1);
  con.ShowCentred("Tapes " + platform::TwoDigitText(a) + " & " + platform::TwoDigitText(b) + " are now switched.");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Don't forget to change the");
  con.PrintLine();
  con.ShowCentred("numbers on the tapes and boxes!");
  if (a != b) cat.ChangedFlag = true;
  cat.SortState = core::SortOrder::kUnsorted;
  con.WaitAnyKey();
}

}  // namespace maintenance
