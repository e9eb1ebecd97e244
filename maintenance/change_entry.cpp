// CHANGE program code: finds a show by the beginning of its title and moves it
// to another category, the category totals with it.
#include "maintenance/change_entry.h"

#include "entry/title_entry.h"
#include "platform/model/keys.h"

namespace maintenance {
namespace {

// Offers the shows whose title begins with the text, in table order; the index
// of the one accepted with F1, or -1 when none is.
int ChooseShow(console::Console& con, const core::Catalogue& cat, const std::string& title) {
  for (std::size_t i = 0; i < cat.ShowTable().size(); ++i) {
    const core::ShowRecord& record = cat.ShowTable()[i];
    if (!entry::TitleStartsWith(record, title)) continue;
    entry::ShowTitleOnTape(con, record);
    con.ShowCentred(cat.CategoryName(record.Category()));
    con.Locate(15, 1);
    con.ShowCentred(" If this is the one you want to change,");
    con.ShowCentred("press F1.");
    con.ShowCentred("If  not, press any other key.");
    if (platform::keys::IsFunctionKey(con.ReadKey(), 1)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void ChangeEntry(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    con.Cls();
    con.Locate(8, 1);
    con.ShowCentred("What show would you like to change?");
    std::string title = entry::EnterTitle(con, cat, 12);
    int index = ChooseShow(con, cat, title);
    if (index < 0) {
      con.Cls();
      con.Locate(10, 1);
      con.ShowCentred("There are no shows entered");
      con.ShowCentred("by that name.");
      con.WaitAnyKey();
      return;
    }
    const core::ShowRecord& record = cat.ShowTable()[static_cast<std::size_t>(index)];
    con.PrintLine();
    int category = con.ChooseCategory(cat.CategoryNames());
    cat.SetCategory(index, category);

    entry::ShowTitleOnTape(con, record);
    con.ShowCentred("is now listed as:");
    con.ShowCentred(cat.CategoryName(category));
    con.Locate(18, 1);
    con.ShowCentred("Press F1 to change another entry,");
    con.ShowCentred(" or any other key if finished changing.");
    if (!platform::keys::IsFunctionKey(con.ReadKey(), 1)) return;
  }
}

}  // namespace maintenance
