// ChooseOutput: where a list goes.
#include "reports/choose_output.h"

namespace reports {

// Clears before asking about the printer, so the path without a question also leaves an empty
// screen. Otherwise the question stays up, and the callers clear it.
Output ChooseOutput(console::Console& con, const core::Catalogue& cat) {
  con.Cls();
  if (!cat.PrinterPresent()) return Output::kScreen;
  con.HideCursor();
  con.Locate(8, 1);
  con.ShowCentred("Would you like the list:");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("1. on the printer, or");
  con.PrintLine();
  con.ShowCentred("2. on the screen?   ");
  return con.ReadDigit(1, 2) == 1 ? Output::kPrinter : Output::kScreen;
}

}  // namespace reports
