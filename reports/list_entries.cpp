// LIST entries: all shows or one category, by length or by title, on the
// screen with a pause every 23 lines or on the printer under a heading.
#include "reports/list_entries.h"

#include <string>

#include "core/counter_table.h"
#include "core/notice.h"
#include "core/show_sort.h"
#include "core/time_text.h"
#include "entry/time_entry.h"
#include "platform/model/number_text.h"
#include "reports/choose_output.h"
#include "reports/printed_list.h"
#include "session/ensure_sort_order.h"

namespace reports {
namespace {

constexpr int kScreenLines = 23;

// The order the user picks: 1 by length, 2 by title.
core::SortOrder AskOrder(console::Console& con) {
  con.Cls();
  con.Locate(9, 1);
  con.ShowCentred("Would you like the shows listed-");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("1. in order of length, or");
  con.PrintLine();
  con.ShowCentred("2. in alphabetical order?");
  // ReadDigit takes 1 or 2 here, and whatever is not 1 falls to the order by title.
  return con.ReadDigit(1, 2) == 1 ? core::SortOrder::kByLength : core::SortOrder::kByTitle;
}

// The digit typed is handed on unchanged as the selection: 1 to 4 are category numbers and 5 has
// to stay equal to kAllShows. Category n goes on row 10 + n, so the four names fill rows 11 to 14
// and row 15 is left for the last choice; a fifth category would collide with both.
int AskSelection(console::Console& con, const core::Catalogue& cat) {
  con.Cls();
  con.Locate(8, 25);
  con.Print("List as follows:");
  for (int n = 1; n <= core::kCategories; ++n) {
    con.Locate(10 + n, 27);
    con.Print(platform::NumberText(n) + ". " + cat.CategoryName(n));
  }
  con.Locate(15, 27);
  con.Print("5. All shows");
  return con.ReadDigit(1, 5);
}

}  // namespace

std::vector<std::string> ShowListHeading(const core::Catalogue& cat, core::SortOrder order, int selection) {
  const int shows = selection == kAllShows ? cat.ShowCount() : cat.CategoryCount(selection);
  // For one category only its own slots are added; for kAllShows the four sums together give the
  // total time.
  int slots = 0;
  for (int c = 1; c <= core::kCategories; ++c) {
    if (selection == kAllShows || c == selection) slots += cat.CategorySlots(c);
  }
  return {AtColumn(30, "* The Reelkeeper *"),
          AtColumn(21, core::kCopyrightNotice),
          AtColumn(30, core::kRightsNotice),
          AtColumn(8, core::kPrivateUseNotice),
          AtColumn(31, "Printed by REELKP"),
          "",
          AtColumn(38, cat.CurrentDate()),
          "",
          "List of " + platform::NumberText(shows) + " shows in " +
              (order == core::SortOrder::kByLength ? "ascending order of length, " : "alphabetical order, ") +
              "Totaling " + core::ClockText(slots),
          selection == kAllShows ? std::string("All shows") : cat.CategoryName(selection),
          "",
          ""};
}

std::string ShowListLine(const core::Catalogue& cat, const core::ShowRecord& record, bool with_tag) {
  int start = record.Start(), end = record.End();
  std::string line = record.Title() + " (" + core::ClockText(record.Length()) + ")  TAPE " +
                     platform::TwoDigitText(record.Tape()) + "  " + core::ClockText(start) + "-" +
                     core::ClockText(end) + "  (" + core::CounterText(cat, start) + "-" + core::CounterText(cat, end) +
                     ")";
  // WithTag fills the line to 72 characters before the tag, so a line of 60 gets 12 blanks. A line
  // of 72 or more is not cut, and its tag follows directly.
  if (with_tag) line = WithTag(std::move(line), cat.CategoryTag(record.Category()));
  return line;
}

void ListEntries(console::Console& con, core::Catalogue& cat) {
  con.HideCursor();
  core::SortOrder order = AskOrder(con);
  // The loop below walks ShowTable as it stands, so the table has to be in the chosen order before
  // any line is made.
  session::EnsureSortOrder(con, cat, order);
  int selection = AskSelection(con, cat);
  bool printer = ChooseOutput(con, cat) == Output::kPrinter;
  con.Cls();
  if (printer) {
    for (const std::string& line : ShowListHeading(cat, order, selection)) SendLine(con, line);
  }

  int lines = 0;
  for (const core::ShowRecord& record : cat.ShowTable()) {
    // The first vacant record ends the list, which relies on the sorted table keeping its vacant
    // records behind the shows.
    if (record.IsVacant()) break;
    if (selection != kAllShows && record.Category() != selection) continue;
    std::string line = ShowListLine(cat, record, selection == kAllShows);
    if (printer) SendLine(con, line);
    con.PrintLine(line);
    ++lines;
    // Only printed lines are counted, so shows of other categories do not shorten a page. With 50
    // lines the pauses come after 23 and 46, and the closing wait holds the last 4. With the
    // printer chosen, the screen copy runs through without a pause.
    if (!printer && lines == kScreenLines) {
      con.WaitAnyKey();
      lines = 0;
      con.Cls();
    }
  }
  if (printer) EndPrintedList(con);
  con.PrintLine();
  con.WaitAnyKey();
}

}  // namespace reports
