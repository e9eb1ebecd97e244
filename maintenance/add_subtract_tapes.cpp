// ADD/SUBTRACT tapes: brings the next tapes into use, or takes the highest ones
// out of use while they are empty. Repeats until RETURN on an empty answer.
#include "maintenance/add_subtract_tapes.h"

#include <algorithm>

#include "platform/model/number_text.h"

namespace maintenance {
namespace {

void ShowTapeCount(console::Console& con, const core::Catalogue& cat) {
  con.Cls();
  con.Locate(7, 1);
  con.ShowCentred("There are currently");
  con.ShowCentred(platform::NumberText(cat.TapesInUse()) + " tapes in the system.");
  con.PrintLine();
  con.ShowCentred("If you wish to add to this number,");
  con.ShowCentred("enter the number you'd like to add.");
  con.ShowCentred("(The maximum total is  " + platform::NumberText(core::MaxTapes) + ".)");
  con.PrintLine();
  con.ShowCentred(" To subtract, enter a negative number.");
  con.PrintLine();
  con.ShowCentred("  To return to the menu, press RETURN.");
}

bool OnlyDigitsAndMinus(const std::string& answer) {
  for (char c : answer) {
    if ((c < '0' || c > '9') && c != '-') return false;
  }
  return true;
}

// The first of the tapes to be taken out of use, highest first, that still
// holds a show; 0 when all of them are empty.
int FirstTapeInUse(const core::Catalogue& cat, int k) {
  for (int tape = cat.TapesInUse(); tape > cat.TapesInUse() + k; --tape) {
    if (!cat.IsEmptyTape(tape)) return tape;
  }
  return 0;
}

}  // namespace

void AddSubtractTapes(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    ShowTapeCount(con, cat);
    int reached = 0;
    for (;;) {
      std::string answer = con.AskLine(21, 31, "How many", reached);
      if (answer.empty()) return;
      if (!OnlyDigitsAndMinus(answer)) continue;
      // Judged as a double, so that a long row of digits cannot overflow an int.
      double wanted = platform::NumberValue(answer);
      double total = cat.TapesInUse() + wanted;
      if (total < 1 || total > core::MaxTapes) {
        con.ErrorTone();
        continue;
      }
      int k = static_cast<int>(wanted);
      if (int tape = FirstTapeInUse(cat, k); tape != 0) {
        con.BlankRows(21, std::max(22, reached));
        con.Locate(21, 7);
        con.ShowCentred("There is still stuff recorded");
        con.ShowCentred(" on tape " + platform::NumberText(tape) + ".");
        con.WaitAnyKey();
        break;
      }
      cat.SetTapesInUse(cat.TapesInUse() + k);
      break;
    }
  }
}

}  // namespace maintenance
