// EXAMINE/LABEL tapes: one tape by its number with its label on demand, the
// list of all tapes, or the labels of all tapes.
#include "reports/examine_tapes.h"

#include <optional>
#include <string>

#include "core/show_sort.h"
#include "entry/tape_label.h"
#include "entry/tape_listing.h"
#include "entry/tape_number.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"
#include "reports/list_all_tapes.h"
#include "session/ensure_sort_order.h"

namespace reports {
namespace {

using platform::keys::IsFunctionKey;

// The tape's listing stops above the rows of the prompt.
constexpr int kLastListingRow = 20;

// The first screen: the tape number typed, or nothing when the command has
// ended there (all tapes listed, all labels printed, or the entry cancelled).
std::optional<int> AskTape(console::Console& con, core::Catalogue& cat) {
  const bool printer = cat.PrinterPresent();
  con.Cls();
  con.HideCursor();
  session::EnsureSortOrder(con, cat, core::SortOrder::kByTape);
  con.Cls();
  con.Locate(6, 1);
  con.ShowCentred("Please enter the number of the");
  con.ShowCentred("tape you wish to examine.");
  con.PrintLine();
  con.ShowCentred("Press F1 to list all tapes,");
  if (printer) con.ShowCentred("Press F2 to label all tapes.");
  con.PrintLine();
  con.PrintLine();
  con.Locate(con.Row(), 33);
  con.Print("Tape: ");
  con.ShowCursor();
  for (;;) {
    std::string key = con.ReadKey();
    if (IsFunctionKey(key, 1)) {
      con.HideCursor();
      ListAllTapes(con, cat);
      return std::nullopt;
    }
    if (IsFunctionKey(key, 2) && printer) {
      con.HideCursor();
      con.Cls();
      for (int t = 1; t <= cat.TapesInUse(); ++t) entry::PrintTapeLabel(con, cat, t);
      return std::nullopt;
    }
    if (int digit = platform::keys::DigitKeyValue(key); digit >= 0) return entry::EnterTapeNumber(con, cat, digit);
  }
}

// The prompt below a tape; true when the user wants to examine another tape.
bool AfterTape(console::Console& con, core::Catalogue& cat, int tape) {
  const bool printer = cat.PrinterPresent();
  for (;;) {
    con.Locate(kLastListingRow + 1, 1);
    con.ShowCentred("Press F1 to examine another tape,");
    if (printer) con.ShowCentred("F2 to make a label for Tape " + platform::TwoDigitText(tape));
    con.ShowCentred("or press any other key");
    con.Locate(con.Row(), 29);
    con.Print("to return to the menu.");
    std::string key = con.ReadKey();
    if (IsFunctionKey(key, 1)) return true;
    if (!(IsFunctionKey(key, 2) && printer)) return false;
    entry::PrintTapeLabel(con, cat, tape);
  }
}

}  // namespace

void ExamineTapes(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    std::optional<int> tape = AskTape(con, cat);
    if (!tape) return;
    entry::ShowTape(con, cat, *tape, entry::ShowTapeForm::kSorted, {kLastListingRow, {}});
    if (!AfterTape(con, cat, *tape)) return;
  }
}

}  // namespace reports
