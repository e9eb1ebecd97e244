// Start-up: the tables, the title screen, the catalogue read, the date dialogue,
// then the control menu; repeated from the tables after a backup has been read.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"
#include "session/menus.h"

namespace session {

// The two values the main-menu program hands over; absent means neither.
struct StartValues {
  bool ColourScheme = false;
  bool PrinterPresent = false;
};

// Runs the program and does not return. It is left through the exit, whose
// program start ends REELKP, or through an exception: CatalogueDamaged when
// the catalogue cannot be read, platform::TerminalGone from any key wait once
// the terminal has gone away or the program has been told to end (the caller
// then saves as the exit would).
void StartUp(console::Console& con, core::Catalogue& cat, const StartValues& values, const CommandTable& commands);

// One pass of the start sequence from the empty tables to the accepted date.
// Throws CatalogueDamaged when the data files cannot be read.
void StartSequence(console::Console& con, core::Catalogue& cat);

}  // namespace session
