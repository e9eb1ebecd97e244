// The main menu's run: first run, menu, and the start of each program.
#include "suite/suite.h"

#include "core/data_files.h"
#include "platform/system/folder_lock.h"
#include "suite/first_run.h"
#include "suite/main_menu.h"

namespace suite {
namespace {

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
    if (HoldsCatalogue(Folder())) {
      core::Catalogue cat;
      bool sound = core::LoadCatalogue(platform::Drive(Folder(), Folder()), cat).ok();
      facts.catalogue = sound ? MenuFacts::Catalogue::kSound : MenuFacts::Catalogue::kDamaged;
    }
    facts.display = DisplayWord(Folder());
    facts.printer = setup_.printer.description;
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
    core::Catalogue cat;
    if (!core::LoadCatalogue(platform::Drive(Folder(), Folder()), cat).ok()) {
      // REELKP tells what is wrong, writes nothing and ends; the menu comes back.
      if (!Missing(setup_.paths.reelkp, "REELKP")) programs_.Run(CatalogueCommand(setup_));
      return;
    }
    {
      platform::FolderLock lock(Folder());
      if (!lock.ok() && lock.held_elsewhere()) {
        Tell({"The catalogue is open in another REELKP already;", "close that one first."});
        return;
      }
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

  bool Missing(const std::filesystem::path& program, const char* name) {
    if (!program.empty()) return false;
    Tell({std::string("The program ") + name + " was not found beside reelkeeper.",
          "Run reelkeeper from the build folder or where it was installed."});
    return true;
  }

  // Lines on a screen of their own, until a key.
  void Tell(std::initializer_list<std::string> lines) {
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
