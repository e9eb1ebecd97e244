// SWITCH tape numbers: every show of one tape moves to the other number and the
// two TapeRecords trade places.
#include "maintenance/switch_tapes.h"

#include <utility>

#include "core/show_sort.h"
#include "entry/tape_number.h"

namespace maintenance {
namespace {

// Rewrites the tape field of every show on a to b and on b to a.
void ExchangeTapes(core::Catalogue& cat, const std::string& a, const std::string& b) {
  for (std::string& record : cat.ShowTable) {
    if (core::IsVacant(record)) continue;
    std::string tape = record.substr(31, 2);
    if (tape == b) {
      record.replace(31, 2, a);
    } else if (tape == a) {
      record.replace(31, 2, b);
    }
  }
  std::swap(cat.TapeTable[static_cast<std::size_t>(std::stoi(a))],
            cat.TapeTable[static_cast<std::size_t>(std::stoi(b))]);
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
  std::optional<std::string> first = entry::EnterTapeNumber(con, cat);
  if (!first) return;
  con.Locate(9, 26);
  con.Print("Second");
  con.ClearRows(14, 14);
  con.Locate(14, 21);
  std::optional<std::string> second = entry::EnterTapeNumber(con, cat);
  if (!second) return;
  const std::string& a = *first;
  const std::string& b = *second;

  con.StandBy();
  ExchangeTapes(cat, a, b);

  con.Cls();
  con.Locate(7, 1);
  con.ShowCentred("Tapes " + a + " & " + b + " are now switched.");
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
