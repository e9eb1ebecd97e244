// The control menu, the auxiliary menu, the bell toggle and the exit.
#pragma once

#include <array>
#include <functional>

#include "console/console.h"
#include "core/catalogue.h"

namespace session {

using Command = std::function<void(console::Console&, core::Catalogue&)>;

// The commands of the other layers the menus run, by the digit typed (index
// 0 for "0"); the program fills it (app/command_table.cpp). The menus' own
// items (control 8, 9, 0; auxiliary 8, 9, 0) are theirs, whatever stands
// here; an empty entry returns at once. The menus' table in session/menus.cpp
// gives each item its text and the menu that follows it.
struct CommandTable {
  std::array<Command, 10> control;
  std::array<Command, 10> auxiliary;
};

// Draws the control menu and runs commands until a backup has been read
// (ReloadPending); then it clears the flag and returns so that start-up runs again.
void ControlMenu(console::Console& con, core::Catalogue& cat, const CommandTable& commands);
void AuxiliaryMenu(console::Console& con, core::Catalogue& cat, const CommandTable& commands);
void ToggleBell(console::Console& con);
// Saves unsaved changes without asking, then starts the main-menu program "RK";
// when the save fails it returns, the changes kept, and says why.
void ExitToMainMenu(console::Console& con, core::Catalogue& cat);

}  // namespace session
