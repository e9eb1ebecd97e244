// RESET shorthand: replaces the title phrases that F3 to F8 insert while a
// title is typed. F1 and F2 always insert the dates and cannot be changed.
#include "maintenance/reset_shorthand.h"

#include "entry/title_entry.h"
#include "platform/model/keys.h"

namespace maintenance {
namespace {

void ShowPhrases(console::Console& con, core::Catalogue& cat) {
  con.Cls();
  con.Locate(1, 1);
  con.ShowCentred("Single-key shorthand");
  con.Locate(4, 1);
  entry::ShowTitleShorthand(con, cat);
  con.Locate(13, 1);
  con.ShowCentred(" Press the key that you want to change.");
  con.ShowCentred("Press RETURN when finished.");
}

// 3 to 8 for the function key chosen, 0 for RETURN.
int ChoosePhraseKey(console::Console& con) {
  for (;;) {
    std::string key = con.ReadKey();
    if (key == platform::keys::Char(platform::keys::kReturn)) return 0;
    int n = platform::keys::FunctionKeyNumber(key);
    if (n >= 3 && n <= 8) return n;
  }
}

}  // namespace

void ResetShorthand(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    ShowPhrases(con, cat);
    int key = ChoosePhraseKey(con);
    if (key == 0) return;
    con.Locate(14, 2);
    con.Print(console::BlankLine);
    con.Locate(14, 2);
    con.ShowCentred("Enter the new setting for F" + std::to_string(key) + ":");
    con.ShowCentred("(Enter '*' to leave as is.)");
    std::string phrase = entry::EnterTitle(con, cat, 19);
    if (phrase == "*") continue;
    cat.SetPhrase(key - 2, phrase);
  }
}

}  // namespace maintenance
