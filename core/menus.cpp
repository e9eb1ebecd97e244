// The two menus and their built-in items.
#include "core/menus.h"

#include "core/backup.h"
#include "core/data_files.h"

namespace core {
namespace {

// Shows the two menus and turns a typed digit into an action. Digits 8, 9 and 0 are handled here,
// and the others index the CommandTable handed in by the caller. ControlMenu redraws after each
// choice until a reload is pending, while AuxiliaryMenu runs inside it and returns to it. Unsaved
// changes, told by ChangedFlag, affect both the look of the control menu and the way out through
// ExitToMainMenu.
const char* const kControlItems[] = {
    "1. LIST entries", "2. FIND space", "3. CREATE entries", "4. DELETE entries",
    "5. LOCATE an entry", "6. EXAMINE/LABEL tapes", "7. STATUS report", "8. AUXILIARY menu (Exit)",
};

const char* const kAuxiliaryItems[] = {
    "1. CHANGE program code", "2. RESET shorthand", "3. PERFORM counter translation",
    "4. SWITCH tape numbers", "5. LIST keepers/empties", "6. RESET counters",
    "7. ADD/SUBTRACT tapes", "8. RETURN to control menu", "9. BACKUP data", "0. EXIT to Main Menu",
};

// Calling an empty std::function throws std::bad_function_call, so a digit without a command does
// nothing instead.
void Run(const Command& command, console::Console& con, Catalogue& cat) {
  if (command) command(con, cat);
}

void DrawControlMenu(console::Console& con, const Catalogue& cat) {
  if (cat.ColourScheme()) con.Colour(14, 1, 0);
  con.Cls();
  con.HideCursor();
  con.Locate(2, 30);
  con.PrintLine(" * The Reelkeeper * ");
  if (cat.ColourScheme()) con.Colour(12);
  con.Locate(3, 30);
  con.PrintLine(" *     " + cat.CurrentDate() + "     * ");
  if (cat.ColourScheme()) con.Colour(7);
  for (int i = 0; i < 8; ++i) {
    // Items stand on every second row from 5 to 19, which leaves row 21 for item 9.
    con.Locate(5 + 2 * i, 30);
    con.PrintLine(kControlItems[i]);
  }
  // Item 9 gets colours of its own while there are changes to save; the Colour call after it ends
  // them for the rows below.
  if (cat.ChangedFlag()) con.Colour(0, 7);
  con.Locate(21, 30);
  con.PrintLine("9. UPDATE files");
  con.Colour(7, 8);
  if (cat.ColourScheme()) con.Colour(7, 1);
  con.Locate(23, 30);
  con.PrintLine("0. TOGGLE bell");
}

void DrawAuxiliaryMenu(console::Console& con, const Catalogue& cat) {
  if (cat.ColourScheme()) con.Colour(7, 12, 4);
  con.Cls();
  con.HideCursor();
  con.Locate(2, 1);
  con.ShowReverse(" * The Reelkeeper * ");
  if (cat.ColourScheme()) con.Colour(14);
  con.Locate(3, 1);
  con.ShowReverse(" *  AUXILIARY MENU  * ");
  if (cat.ColourScheme()) con.Colour(7);
  for (int i = 0; i < 10; ++i) {
    con.Locate(5 + 2 * i, 30);
    con.PrintLine(kAuxiliaryItems[i]);
  }
}

}  // namespace

void ControlMenu(console::Console& con, Catalogue& cat, const CommandTable& commands) {
  for (;;) {
    DrawControlMenu(con, cat);
    int digit = con.ReadDigit();
    switch (digit) {
      case 8: AuxiliaryMenu(con, cat, commands); break;
      case 9: UpdateFiles(con, cat); break;
      case 0: ToggleBell(con); break;
      default: Run(commands.control[static_cast<std::size_t>(digit)], con, cat); break;
    }
    // Looked at after every choice, the auxiliary menu included, since its backup item runs inside
    // this loop. The flag is cleared before returning so that the next ControlMenu does not end
    // after its first command.
    if (cat.ReloadPending()) {
      cat.SetReloadPending(false);
      return;
    }
  }
}

void AuxiliaryMenu(console::Console& con, Catalogue& cat, const CommandTable& commands) {
  for (;;) {
    DrawAuxiliaryMenu(con, cat);
    int digit = con.ReadDigit();
    switch (digit) {
      case 8: break;
      case 9: BackupData(con, cat); break;
      case 0: ExitToMainMenu(con, cat); break;
      default: Run(commands.auxiliary[static_cast<std::size_t>(digit)], con, cat); break;
    }
    // Only item 3 brings the auxiliary menu back; any other digit returns to the control menu.
    if (digit != 3) return;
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

void ExitToMainMenu(console::Console& con, Catalogue& cat) {
  if (cat.ChangedFlag()) {
    UpdateFiles(con, cat);
    // A save that failed has said why; leaving now would lose the changes.
    if (cat.ChangedFlag()) return;
  }
  con.Cls();
  con.devices().starter.StartProgram("RK");
}

}  // namespace core
