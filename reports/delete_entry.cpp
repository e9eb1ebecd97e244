// DELETE entries: shows whose titles start with the typed text are offered in
// title order; the chosen one is removed with all its bookkeeping.
#include "reports/delete_entry.h"

#include <array>
#include <string>

#include "core/show_sort.h"
#include "entry/title_entry.h"
#include "platform/model/keys.h"
#include "session/ensure_sort_order.h"

namespace reports {
namespace {

const std::array<const char*, 3> kFarewells = {" It's only a memory! ", " it's history! ", " Kiss it goodbye! "};

bool IsF1(const std::string& key) { return platform::keys::IsFunctionKey(key, 1); }

// The title entry screen; returns the typed text. After a removal the shows
// are still in title order around the new VacantRecord, which the search
// passes over, so they are not sorted again.
std::string AskTitle(console::Console& con, core::Catalogue& cat, bool in_title_order) {
  if (cat.ColourScheme()) con.Colour(7, 12, 4);
  con.Cls();
  con.HideCursor();
  if (!in_title_order && cat.SortState() != core::SortOrder::kByTitle) {
    session::EnsureSortOrder(con, cat, core::SortOrder::kByTitle);
    con.Cls();
  }
  con.Locate(6, 1);
  con.ShowCentred("Enter the title of the");
  con.ShowCentred("show you want to delete.");
  con.Locate(13, 1);
  entry::ShowTitleShorthand(con, cat);
  std::string title = entry::EnterTitle(con, cat, 10);
  con.Cls();
  return title;
}

// The candidate screen; true when the user takes this show.
bool Offer(console::Console& con, const core::Catalogue& cat, const core::ShowRecord& record) {
  entry::ShowTitleOnTape(con, record);
  con.ShowCentred("(" + cat.CategoryName(record.Category()) + ")");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Is this the one");
  con.ShowCentred("you want to delete?");
  con.PrintLine();
  con.ShowCentred("(Press F1 if so,");
  con.ShowCentred("Press any other key if  not.)");
  return IsF1(con.ReadKey());
}

// The second warning before a Keeper goes; true on F1.
bool ConfirmKeeper(console::Console& con, const core::ShowRecord& record) {
  con.Cls();
  con.Locate(6, 1);
  con.ShowCentred(entry::QuotedTitle(record));
  con.PrintLine();
  con.ShowCentred("is a keeper.");
  con.PrintLine();
  con.ShowCentred("If  you're sure that you want");
  con.ShowCentred("to delete it,");
  con.ShowCentred("Press F1.");
  con.PrintLine();
  con.ShowCentred("If  you've reconsidered,");
  con.ShowCentred("Press any other key.");
  return IsF1(con.ReadKey());
}

const char* FarewellMessage(console::Console& con) {
  auto pick = static_cast<std::size_t>(con.random().Next() * static_cast<double>(kFarewells.size()));
  return kFarewells[pick < kFarewells.size() ? pick : kFarewells.size() - 1];
}

// After a removal: true when the user wants to delete another show.
bool Farewell(console::Console& con) {
  con.Cls();
  con.Locate(8, 1);
  con.ShowReverse(FarewellMessage(con));
  con.PrintLine();
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Press F1 to delete another show,");
  con.PrintLine();
  con.ShowCentred(" or any other key to return to the menu.");
  return IsF1(con.ReadKey());
}

// The screen after a search that removed nothing: true for another try.
bool NothingListed(console::Console& con) {
  con.Cls();
  con.Locate(8, 1);
  con.ShowCentred("There is nothing currently listed");
  con.ShowCentred("in the files under that name.");
  con.ShowCentred("Press F1 to try again,");
  con.ShowCentred(" or any other key to return to the menu.");
  return IsF1(con.ReadKey());
}

// One search; true when the user wants to search again. removed tells
// whether this run of the command has removed a show so far.
bool SearchAndRemove(console::Console& con, core::Catalogue& cat, bool& removed) {
  std::string title = AskTitle(con, cat, removed);
  for (int i = 0; i <= core::MaxShows; ++i) {
    const core::ShowRecord& record = cat.ShowTable()[static_cast<std::size_t>(i)];
    if (!entry::TitleStartsWith(record, title) || !Offer(con, cat, record)) continue;
    con.Cls();
    if (record.IsKeeper() && !ConfirmKeeper(con, record)) return false;
    cat.RemoveShow(i);
    removed = true;
    return Farewell(con);
  }
  return NothingListed(con);
}

}  // namespace

void DeleteEntry(console::Console& con, core::Catalogue& cat) {
  bool removed = false;
  while (SearchAndRemove(con, cat, removed)) {
  }
  cat.MarkUnsorted();
}

}  // namespace reports
