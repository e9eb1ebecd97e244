// The main menu's run: first run, menu, and the start of each program.
#include "suite/suite.h"

#include "core/data_files.h"
#include "platform/model/row_notice.h"
#include "platform/system/folder_lock.h"
#include "session/load_catalogue.h"
#include "suite/first_run.h"
#include "suite/main_menu.h"

namespace suite {
namespace {

// The catalogue of the folder as REELKP would find it at its start: looked at
// under the same lock, so that one open in another REELKP, by any way to its
// files, is known, and with an update cut short completed first.
struct CatalogueLook {
  MenuFacts::Catalogue state = MenuFacts::Catalogue::kNone;
  std::filesystem::path busy_folder;  // where it is open, when it is
};

CatalogueLook LookAtCatalogue(const std::filesystem::path& folder) {
  if (!HoldsCatalogue(folder)) return {};
  platform::FolderLock lock(folder, session::DataFilePaths(folder));
  if (!lock.ok() && lock.held_elsewhere()) return {MenuFacts::Catalogue::kOpenElsewhere, lock.busy_folder()};
  platform::Drive drive(folder, folder);
  core::LoadReport report;
  if (lock.ok()) report = session::FinishInterruptedUpdate(drive);
  core::Catalogue cat;
  if (report.ok()) report = session::LoadCatalogue(drive, cat);
  return {report.ok() ? MenuFacts::Catalogue::kSound : MenuFacts::Catalogue::kDamaged, {}};
}

class Run {
 public:
  Run(console::Console& con, const SuiteSetup& setup, Programs& programs)
      : con_(con), setup_(setup), programs_(programs) {}

  int Go() {
    if (!HoldsCatalogue(Folder()) && !StartCatalogue()) return Leave();
    for (;;) {
      DrawMainMenu(con_, Facts(), ColourSchemeIn(Folder()));
      switch (ReadMenuChoice(con_)) {
        case MenuChoice::kLeave:
          return Leave();
        case MenuChoice::kCatalogue:
          OpenCatalogue();
          break;
        case MenuChoice::kTitle:
          Replace(setup_.paths.logo, {}, "logo");
          break;
        case MenuChoice::kSetUp:
          SetUp();
          break;
      }
    }
  }

 private:
  const std::filesystem::path& Folder() const { return setup_.data_folder; }

  int Leave() {
    con_.Colour(7, 0, 0);
    con_.Cls();
    return 0;
  }

  MenuFacts Facts() const {
    MenuFacts facts;
    facts.folder = Folder();
    facts.catalogue = LookAtCatalogue(Folder()).state;
    facts.display = DisplayWord(Folder());
    facts.printer = setup_.printer.description;
    facts.folder_warning = FolderWarning(Folder());
    return facts;
  }

  // The first run, then the display set-up when there is none yet.
  bool StartCatalogue() {
    if (!FirstRun(con_, Folder(), ColourSchemeIn(Folder()))) return false;
    if (!DisplayWord(Folder())) SetUp();
    return true;
  }

  void OpenCatalogue() {
    if (!HoldsCatalogue(Folder())) {
      StartCatalogue();
      return;
    }
    CatalogueLook look = LookAtCatalogue(Folder());
    if (look.state == MenuFacts::Catalogue::kOpenElsewhere) {
      if (look.busy_folder == Folder()) {
        Tell({"The catalogue is open in another REELKP already;", "close that one first."});
      } else {
        Tell({"The catalogue's files are links into", platform::FitOnRow(look.busy_folder.string(), 78),
              "where the catalogue is open in another REELKP already;", "close that one first."});
      }
      return;
    }
    if (look.state == MenuFacts::Catalogue::kDamaged) {
      // REELKP tells what is wrong, writes nothing and ends; the menu comes back.
      if (!Missing(setup_.paths.reelkp, "REELKP")) programs_.Run(CatalogueCommand(setup_));
      return;
    }
    std::vector<std::string> command = CatalogueCommand(setup_);
    Replace(setup_.paths.reelkp, {command.begin() + 1, command.end()}, "REELKP");
  }

  void SetUp() {
    if (Missing(setup_.paths.install, "install")) return;
    platform::ChildEnd end = programs_.Run({setup_.paths.install.string()});
    if (end.status < 0) Tell({"install could not be started:", end.problem});
  }

  void Replace(const std::filesystem::path& program, std::vector<std::string> arguments, const char* name) {
    if (Missing(program, name)) return;
    arguments.insert(arguments.begin(), program.string());
    std::string problem = programs_.Replace(arguments);
    Tell({std::string(name) + " could not be started:", problem});
  }

  // Says where the program was looked for: REELKP beside the main menu and on
  // PATH, logo and install in the one folder of the main menu's programs; and
  // where one was passed over since another user may change it.
  bool Missing(const std::filesystem::path& program, const std::string& name) {
    if (!program.empty()) return false;
    std::vector<std::string> lines;
    if (name == "REELKP") {
      lines = {"The program REELKP was found neither beside reelkeeper", "nor on PATH."};
    } else {
      lines = {"The program " + name + " was not found in",
               platform::FitOnRow(setup_.paths.libexec.string(), 77) + "."};
    }
    if (!setup_.paths.passed_over.empty()) {
      lines.push_back("Passed over, since another user may change it:");
      lines.push_back(platform::FitOnRow(setup_.paths.passed_over.front().string(), 78));
    }
    lines.push_back("Run reelkeeper from the build folder or where it was installed.");
    Tell(lines);
    return true;
  }

  // Lines on a screen of their own, until a key.
  void Tell(const std::vector<std::string>& lines) {
    con_.Cls();
    con_.HideCursor();
    con_.Locate(10, 1);
    for (const std::string& line : lines) con_.ShowCentred(line);
    con_.ErrorTone();
    con_.WaitAnyKey();
  }

  console::Console& con_;
  const SuiteSetup& setup_;
  Programs& programs_;
};

}  // namespace

std::vector<std::string> CatalogueCommand(const SuiteSetup& setup) {
  return {setup.paths.reelkp.string(), std::to_string(ColourSchemeIn(setup.data_folder)),
          std::to_string(setup.printer.PrinterPresent)};
}

int RunSuite(console::Console& con, const SuiteSetup& setup, Programs& programs) {
  return Run(con, setup, programs).Go();
}

}  // namespace suite
