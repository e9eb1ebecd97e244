// LOCATE an entry: every show whose title starts with the typed text, in tape
// order, shown with its whole tape.
#include "reports/locate_entry.h"

#include <string>

#include "core/show_sort.h"
#include "entry/tape_listing.h"
#include "entry/title_entry.h"
#include "platform/model/keys.h"
#include "session/ensure_sort_order.h"

namespace reports {
namespace {

// The tape's listing stops above the three rows of the prompt.
constexpr int kLastListingRow = 20;

}  // namespace

void LocateEntry(console::Console& con, core::Catalogue& cat) {
  con.HideCursor();
  session::EnsureSortOrder(con, cat, core::SortOrder::kByTape);
  con.Cls();
  con.Locate(5, 1);
  con.ShowCentred("Please enter the title");
  con.PrintLine();
  con.ShowCentred("you are looking for.");
  con.Locate(11, 1);
  entry::ShowTitlePrompt(con, cat);
  std::string title = entry::EnterTitle(con, cat, 9);
  con.Cls();

  for (std::size_t i = 0; i < cat.ShowTable().size(); ++i) {
    const core::ShowRecord record = cat.ShowTable()[i];
    if (!entry::TitleStartsWith(record, title)) continue;
    entry::ShowTape(con, cat, record.Tape(), entry::ShowTapeForm::kSorted, {kLastListingRow, {}});
    con.Locate(kLastListingRow + 1, 1);
    con.ShowReverse("Press F1 to look for another show");
    con.ShowReverse("with the same title, or press");
    con.ShowReverse("any other key to return to the menu.");
    if (!platform::keys::IsFunctionKey(con.ReadKey(), 1)) {
      con.Cls();
      return;
    }
  }
  con.Cls();
  con.Locate(10, 1);
  con.ShowCentred("There are no shows entered");
  con.ShowCentred("by that name.");
  con.WaitAnyKey();
}

}  // namespace reports
