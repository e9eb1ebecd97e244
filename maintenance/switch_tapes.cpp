// SWITCH tape numbers: every show of one tape moves to the other number and the
// two TapeRecords trade places.
#include "maintenance/switch_tapes.h"

#include "entry/tape_number.h"
#include "platform/model/number_text.h"

namespace maintenance {

// Asks for the two tape numbers in turn and leaves at once if either entry comes back empty.
// SwapTapes runs only after both are known, so leaving either question skips the exchange. The
// closing screen reminds the user that the physical labels must follow.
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
  // Overwrites just one word, so the rest of the question stays up for the second tape.
  con.Locate(9, 26);
  con.Print("Second");
  // Removes the first answer from the entry row.
  con.ClearRows(14, 14);
  con.Locate(14, 21);
  std::optional<int> second = entry::EnterTapeNumber(con, cat);
  if (!second) return;
  const int a = *first, b = *second;

  con.StandBy();
  cat.SwapTapes(a, b);

  con.Cls();
  con.Locate(7, 1);
  con.ShowCentred("Tapes " + platform::TwoDigitText(a) + " & " + platform::TwoDigitText(b) + " are now switched.");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Don't forget to change the");
  con.PrintLine();
  con.ShowCentred("numbers on the tapes and boxes!");
  con.WaitAnyKey();
}

}  // namespace maintenance
