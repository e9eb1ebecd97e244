// The main menu's whole run: the first run when the data folder holds no
// catalogue, then the menu until the user leaves.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "suite/hand_over.h"
#include "suite/programs.h"

namespace suite {

struct SuiteSetup {
  std::filesystem::path data_folder;  // made already
  ProgramPaths paths;
  PrinterChoice printer;
};

// Returns the exit status when the user leaves; the programs started in the
// main menu's place do not come back here.
int RunSuite(console::Console& con, const SuiteSetup& setup, Programs& programs);

// REELKP's command line: the program, ColourScheme and PrinterPresent.
std::vector<std::string> CatalogueCommand(const SuiteSetup& setup);

}  // namespace suite
