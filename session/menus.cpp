// The two menus: their items, what each runs and which menu follows it.
#include "session/menus.h"

#include "core/data_files.h"
#include "session/backup.h"
#include "session/update_files.h"

namespace session {
namespace {

enum class Menu { kControl, kAuxiliary };

// One item of a menu: its text, what it runs (nothing for an empty command)
// and the menu shown when that returns.
struct MenuItem {
  const char* text;
  Command command;
  Menu afterwards;
};

// Each menu's items by the digit typed, index 0 for "0".
using MenuItems = std::array<MenuItem, 10>;

MenuItems ControlItems(const CommandTable& commands) {
  auto command = [&commands](std::size_t digit) { return commands.control[digit]; };
  return {{
      {"0. TOGGLE bell", [](console::Console& con, core::Catalogue&) { ToggleBell(con); }, Menu::kControl},
      {"1. LIST entries", command(1), Menu::kControl},
      {"2. FIND space", command(2), Menu::kControl},
      {"3. CREATE entries", command(3), Menu::kControl},
      {"4. DELETE entries", command(4), Menu::kControl},
      {"5. LOCATE an entry", command(5), Menu::kControl},
      {"6. EXAMINE/LABEL tapes", command(6), Menu::kControl},
      {"7. STATUS report", command(7), Menu::kControl},
      {"8. AUXILIARY menu (Exit)",
       [&commands](console::Console& con, core::Catalogue& cat) { AuxiliaryMenu(con, cat, commands); }, Menu::kControl},
      {"9. UPDATE files", UpdateFiles, Menu::kControl},
  }};
}

MenuItems AuxiliaryItems(const CommandTable& commands) {
  auto command = [&commands](std::size_t digit) { return commands.auxiliary[digit]; };
  return {{
      {"0. EXIT to Main Menu", ExitToMainMenu, Menu::kControl},
      {"1. CHANGE program code", command(1), Menu::kControl},
      {"2. RESET shorthand", command(2), Menu::kControl},
      {"3. PERFORM counter translation", command(3), Menu::kAuxiliary},
      {"4. SWITCH tape numbers", command(4), Menu::kControl},
      {"5. LIST keepers/empties", command(5), Menu::kControl},
      {"6. RESET counters", command(6), Menu::kControl},
      {"7. ADD/SUBTRACT tapes", command(7), Menu::kControl},
      {"8. RETURN to control menu", Command(), Menu::kControl},
      {"9. BACKUP data", BackupData, Menu::kControl},
  }};
}

// Runs the item of the digit typed; the menu it is followed by.
Menu Run(const MenuItems& items, int digit, console::Console& con, core::Catalogue& cat) {
  const MenuItem& item = items[static_cast<std::size_t>(digit)];
  if (item.command) item.command(con, cat);
  return item.afterwards;
}

void DrawControlMenu(console::Console& con, const core::Catalogue& cat, const MenuItems& items) {
  if (cat.ColourScheme()) con.Colour(14, 1, 0);
  con.Cls();
  con.HideCursor();
  con.Locate(2, 30);
  con.PrintLine(" * The Reelkeeper * ");
  if (cat.ColourScheme()) con.Colour(12);
  con.Locate(3, 30);
  con.PrintLine(" *     " + cat.CurrentDate() + "     * ");
  if (cat.ColourScheme()) con.Colour(7);
  for (int digit = 1; digit <= 8; ++digit) {
    con.Locate(3 + 2 * digit, 30);
    con.PrintLine(items[static_cast<std::size_t>(digit)].text);
  }
  // The update item stands in reverse video exactly while there are unsaved changes.
  if (cat.ChangedFlag()) con.Colour(0, 7);
  con.Locate(21, 30);
  con.PrintLine(items[9].text);
  con.Colour(7, 8);
  if (cat.ColourScheme()) con.Colour(7, 1);
  con.Locate(23, 30);
  con.PrintLine(items[0].text);
}

void DrawAuxiliaryMenu(console::Console& con, const core::Catalogue& cat, const MenuItems& items) {
  if (cat.ColourScheme()) con.Colour(7, 12, 4);
  con.Cls();
  con.HideCursor();
  con.Locate(2, 1);
  con.ShowReverse(" * The Reelkeeper * ");
  if (cat.ColourScheme()) con.Colour(14);
  con.Locate(3, 1);
  con.ShowReverse(" *  AUXILIARY MENU  * ");
  if (cat.ColourScheme()) con.Colour(7);
  // Items 1 to 9, then 0.
  for (int row = 0; row < 10; ++row) {
    con.Locate(5 + 2 * row, 30);
    con.PrintLine(items[static_cast<std::size_t>((row + 1) % 10)].text);
  }
}

}  // namespace

void ControlMenu(console::Console& con, core::Catalogue& cat, const CommandTable& commands) {
  const MenuItems items = ControlItems(commands);
  for (;;) {
    DrawControlMenu(con, cat, items);
    Run(items, con.ReadDigit(), con, cat);
    if (cat.ReloadPending()) {
      cat.SetReloadPending(false);
      return;
    }
  }
}

void AuxiliaryMenu(console::Console& con, core::Catalogue& cat, const CommandTable& commands) {
  const MenuItems items = AuxiliaryItems(commands);
  for (;;) {
    DrawAuxiliaryMenu(con, cat, items);
    if (Run(items, con.ReadDigit(), con, cat) != Menu::kAuxiliary) return;
  }
}

void ToggleBell(console::Console& con) {
  con.Cls();
  con.Locate(10, 1);
  con.HideCursor();
  con.BellOff = !con.BellOff;
  con.ShowReverse(std::string("The input bell is now ") + (con.BellOff ? "off." : "on."));
  con.WaitAnyKey();
}

void ExitToMainMenu(console::Console& con, core::Catalogue& cat) {
  if (cat.ChangedFlag()) {
    UpdateFiles(con, cat);
    // A save that failed has said why; leaving now would lose the changes.
    if (cat.ChangedFlag()) return;
  }
  con.Cls();
  // What row 25 says (the save's history not kept, a printout lost) would
  // vanish with the main menu's first screen: it is read first.
  if (con.NoticeStanding()) con.WaitAnyKey();
  con.devices().starter.StartProgram("RK");
}

}  // namespace session
