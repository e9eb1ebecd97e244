// REELKP: the catalogue program, started by the main-menu program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/command_table.h"
#include "app/reelkp.h"
#include "console/console.h"
#include "core/data_files.h"
#include "platform/system/clocks.h"
#include "platform/system/folder_lock.h"
#include "platform/terminal/terminal.h"
#include "session/catalogue_texts.h"
#include "session/data_folder_choice.h"
#include "session/load_catalogue.h"
#include "session/menus.h"
#include "session/startup.h"
#include "session/update_files.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "REELKP: " << error << " (REELKP -h gives the help)\n";
    return 2;
  }
  if (options.mode == app::Options::kHelp) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options.mode == app::Options::kVersion) {
    std::cout << "REELKP " RK_VERSION "\n";
    return 0;
  }
  if (!platform::TimeScaleAccepted("REELKP", std::cerr)) return 2;
  app::CatalogueFolderChoice chosen = app::ChooseCatalogueFolder(options, session::DataFolderFactsOfThisProcess());
  if (!chosen.no_catalogue.empty()) {
    std::cerr << chosen.no_catalogue;
    return 1;
  }
  const std::filesystem::path folder = chosen.choice.folder;
  if (options.mode != app::Options::kRun)
    return app::RunBatch(options, folder, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);

  // The main menu started on leaving opens the catalogue just left.
  ::setenv("RK_DATA_DIR", folder.c_str(), 1);
  platform::FolderLock lock(folder, session::DataFilePaths(folder));
  if (!lock.ok()) {
    std::cerr << session::LockRefusedText(folder, lock);
    return 1;
  }
  std::unique_ptr<platform::terminal::TerminalSession> terminal;
  try {
    terminal = platform::terminal::OpenTerminal(folder);
  } catch (const std::exception& problem) {
    std::cerr << "REELKP: " << problem.what() << "\n";
    return 1;
  }
  terminal->SetColourMode(options.ColourScheme == 1 ? platform::ColourMode::kPc : platform::ColourMode::kPlain);
  console::Console con(terminal->devices());
  if (!lock.warning().empty()) con.Notice(lock.warning() + ".");
  core::Catalogue cat;
  session::CommandTable commands = app::BuildCommandTable();
  try {
    session::StartUp(con, cat, {options.ColourScheme, options.PrinterPresent}, commands);
  } catch (const core::CatalogueDamaged& damaged) {
    terminal->Close();
    std::cerr << session::CannotReadText(damaged.report, folder);
    return 1;
  } catch (const platform::TerminalGone&) {
    // The terminal has gone or the program was told to end: save as the exit
    // would, into the data folder even when a backup disk was in the drive.
    try {
      con.drive().RestoreHome();
      if (cat.ChangedFlag()) session::WriteCatalogue(con, cat);
    } catch (const platform::TerminalGone&) {
      // A failed save waits for a key that can no longer come.
    }
    terminal->Close();
    if (cat.ChangedFlag()) {
      std::cerr << "REELKP: the changes could not all be saved; REELKP --check tells what the data folder holds.\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& problem) {
    terminal->Close();
    std::cerr << "REELKP: internal error: " << problem.what() << "\n";
    return 1;
  }
  return 0;
}
