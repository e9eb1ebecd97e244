// The control menu, the auxiliary menu, the bell toggle and the exit.
#pragma once

#include <array>
#include <functional>

#include "console/console.h"
#include "core/catalogue.h"

namespace core {

using Command = std::function<void(console::Console&, Catalogue&)>;

// The commands the menus dispatch to, by the digit typed (index 0 for "0").
// The menus' own items (control 8, 9, 0; auxiliary 8, 9, 0) are built in; an
// empty entry returns at once.
struct CommandTable {
  std::array<Command, 10> control;
  std::array<Command, 10> auxiliary;
};

// Draws the control menu and runs commands until a backup has been read
// (ReloadPending); then it clears the flag and returns so that start-up runs again.
void ControlMenu(console::Console& con, Catalogue& cat, const CommandTable& commands);
void AuxiliaryMenu(console::Console& con, Catalogue& cat, const CommandTable& commands);
void ToggleBell(console::Console& con);
// Saves unsaved changes without asking, then starts the main-menu program "RK".
void ExitToMainMenu(console::Console& con, Catalogue& cat);

}  // namespace core
