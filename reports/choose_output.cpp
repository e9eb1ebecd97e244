// ChooseOutput: where a list goes.
#include "reports/choose_output.h"

namespace reports {

Output ChooseOutput(console::Console& con, const core::Catalogue& cat) {
  con.Cls();
  if (cat.PrinterPresent == 0) return Output::kScreen;
  con.HideCursor();
  con.Locate(8, 1);
  con.ShowCentred("Would you like the list:");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("1. on the printer, or");
  con.PrintLine();
  con.ShowCentred("2. on the screen?   ");
  for (;;) {
    std::string key = con.ReadKey();
    if (key == "1") return Output::kPrinter;
    if (key == "2") return Output::kScreen;
  }
}

}  // namespace reports
