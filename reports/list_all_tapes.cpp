// ListAllTapes: each tape in use with its shows. On the screen it pauses before
// more than 20 lines; a pause after an empty tape clears the screen, a pause
// among a tape's shows lets the list scroll on. Every line printed since the
// last pause is counted, so that none scrolls off the top unseen.
#include "reports/list_all_tapes.h"

#include <string>

#include "core/counter_table.h"
#include "core/notice.h"
#include "core/time_text.h"
#include "entry/time_entry.h"
#include "platform/model/number_text.h"
#include "reports/choose_output.h"
#include "reports/printed_list.h"

namespace reports {
namespace {

constexpr int kLinesBeforePause = 20;

// A number as a list writes it: a blank, the digits, a blank.
std::string NumberForm(int n) { return " " + platform::NumberText(n) + " "; }

void Pause(console::Console& con) {
  con.PrintLine();
  con.WaitAnyKey();
}

}  // namespace

std::vector<std::string> TapeListHeading(const core::Catalogue& cat) {
  return {"",
          "",
          AtColumn(23, "* T H E   R E E L K E E P E R *"),
          AtColumn(24, core::kCopyrightNotice),
          AtColumn(31, core::kRightsNotice),
          AtColumn(1, core::kPrivateUseNotice),
          AtColumn(31, "Printed by REELKP"),
          "List of tapes 1 -" + NumberForm(cat.TapesInUse()) + "as of " + cat.CurrentDate(),
          "",
          ""};
}

std::string TapeHeadingLine(const core::Catalogue& cat, int tape) {
  return "Tape" + NumberForm(tape) + (cat.IsEmptyTape(tape) ? "is empty." : ":");
}

std::string TapeListLine(const core::Catalogue& cat, const core::ShowRecord& record) {
  int start = record.Start(), end = record.End();
  std::string line = record.Title() + "   " + core::ClockText(start) + "-" + core::ClockText(end) +
                     "   (Counters: " + core::CounterText(cat, start) + "-" + core::CounterText(cat, end) + ")";
  return WithTag(std::move(line), cat.CategoryTag(record.Category()));
}

void ListAllTapes(console::Console& con, core::Catalogue& cat) {
  bool printer = ChooseOutput(con, cat) == Output::kPrinter;
  con.Cls();
  if (printer) {
    for (const std::string& line : TapeListHeading(cat)) SendLine(con, line);
  }

  int lines = 0;
  std::size_t p = 0;
  for (int tape = 1; tape <= cat.TapesInUse(); ++tape) {
    bool empty = cat.IsEmptyTape(tape);
    std::string heading = TapeHeadingLine(cat, tape);
    if (printer) {
      SendLine(con);
      SendLine(con, heading);
    }
    con.PrintLine();
    con.PrintLine(heading);
    lines += 2;
    if (empty) {
      if (!printer && lines > kLinesBeforePause) {
        Pause(con);
        con.Cls();
        lines = 0;
      }
      continue;
    }
    for (; p < cat.ShowTable().size(); ++p) {
      const core::ShowRecord& record = cat.ShowTable()[p];
      if (record.IsVacant() || record.Tape() != tape) break;
      if (!printer && ++lines > kLinesBeforePause) {
        Pause(con);
        lines = 1;  // the show line below is the first line after the pause
      }
      std::string line = TapeListLine(cat, record);
      if (printer) SendLine(con, line);
      con.PrintLine(line);
    }
  }
  if (printer) EndPrintedList(con);
  con.PrintLine();
  con.WaitAnyKey();
}

}  // namespace reports
