// The main menu, drawn in the style of the catalogue's control menu.
#include "suite/main_menu.h"

#include "platform/model/keys.h"

namespace suite {

void DrawMainMenu(console::Console& con, const MenuFacts& facts, int colour_scheme) {
  bool colour = colour_scheme == 1;
  if (colour) con.Colour(14, 1, 0);
  con.Cls();
  con.HideCursor();
  con.PrintAt(2, 30, kHeading);
  if (colour) con.Colour(12);
  con.PrintAt(3, 30, " *   MAIN  MENU   * ");
  if (colour) con.Colour(7);
  con.PrintAt(6, 30, "1. CATALOGUE of tapes");
  con.PrintAt(8, 30, "2. TITLE show");
  con.PrintAt(10, 30, "3. DISPLAY set-up");
  con.PrintAt(12, 30, "0. LEAVE The Reelkeeper");

  con.Locate(15, 1);
  con.ShowCentred("Data folder: " + facts.folder.string());
  // Each state puts one line under the folder; a sound catalogue needs no remark and gets an empty
  // one. What follows is placed by its own row and does not depend on this.
  switch (facts.catalogue) {
    case MenuFacts::Catalogue::kNone:
      con.ShowCentred("No catalogue yet: 1 starts one.");
      break;
    case MenuFacts::Catalogue::kDamaged:
      con.ShowCentred("The catalogue cannot be read: 1 shows why.");
      break;
    case MenuFacts::Catalogue::kOpenElsewhere:
      con.ShowCentred("The catalogue is open in another REELKP just now.");
      break;
    case MenuFacts::Catalogue::kSound:
      con.PrintLine();
      break;
  }
  con.Locate(18, 1);
  // A missing word and any word but COLOR both mean no colours, but only the missing one asks for
  // the set-up. The comparison has to stay the same as in ColourSchemeOfText, or the menu would
  // name a display other than the one REELKP is given.
  if (!facts.display) {
    con.ShowCentred("Display: not set up yet (3 sets it up); shown without colours");
  } else if (*facts.display == "COLOR") {
    con.ShowCentred("Display: in colour");
  } else {
    con.ShowCentred("Display: without colours");
  }
  con.ShowCentred("Printer: " + facts.printer);
  con.Locate(22, 1);
  con.ShowCentred("Press a digit; Escape, q or F10 leaves.");
}

MenuChoice ReadMenuChoice(console::Console& con) {
  namespace keys = platform::keys;
  // The loop ends only through a key with a meaning. Others are read and dropped, and the screen
  // stays as DrawMainMenu left it.
  for (;;) {
    std::string key = con.ReadKey();
    if (key == "1") return MenuChoice::kCatalogue;
    if (key == "2") return MenuChoice::kTitle;
    if (key == "3") return MenuChoice::kSetUp;
    // Escape and F10 are compared through the keys helpers, as they have no printable character to
    // write here; q is taken in both cases.
    if (key == "0" || key == "q" || key == "Q" || key == keys::Char(keys::kEscape) || keys::IsFunctionKey(key, 10)) {
      return MenuChoice::kLeave;
    }
  }
}

}  // namespace suite
