// The main menu's run: first run, menu, and the start of each program.
#include "suite/suite.h"

#include <cstdlib>
#include <optional>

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
  // A catalogue REELKP would refuse to open (a data file with other names
  // elsewhere) is one that 1 shows the reason for.
  if (!lock.ok() && lock.busy_folder() == folder) return {MenuFacts::Catalogue::kDamaged, {}};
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
        case MenuChoice::kPrint:
          PrintAsPdf();
          break;
        case MenuChoice::kShow:
          ShowInBrowser();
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

  // A catalogue REELKP can read, else said on a screen of its own.
  bool CatalogueToExport() {
    if (Missing(setup_.paths.reelkp, "REELKP")) return false;
    CatalogueLook look = LookAtCatalogue(Folder());
    if (look.state == MenuFacts::Catalogue::kNone) {
      Tell({"There is no catalogue yet: 1 starts one."});
      return false;
    }
    if (look.state == MenuFacts::Catalogue::kDamaged) {
      Tell({"The catalogue cannot be read: 1 shows why."});
      return false;
    }
    return true;
  }

  // Asks which PDF and where it goes, then has REELKP write it; REELKP's
  // line saying where the file is stands until a key.
  void PrintAsPdf() {
    if (!CatalogueToExport()) return;
    struct Kind {
      const char* text;
      const char* kind;
      const char* file;
      const char* sheet;  // or nullptr for REELKP's choice
    };
    const Kind kinds[] = {
        {"1. Labels of the tapes, A4 sheets of 14", "labels", "labels.pdf", nullptr},
        {"2. Labels of the tapes, Letter sheets of 10", "labels", "labels.pdf", "letter-10"},
        {"3. The show list, by title", "list", "show-list.pdf", nullptr},
        {"4. The list of the tapes", "tapes", "tape-list.pdf", nullptr},
    };
    con_.Cls();
    con_.HideCursor();
    con_.Locate(5, 1);
    con_.ShowCentred("Which would you like as a PDF file?");
    int row = 8;
    for (const Kind& kind : kinds) con_.PrintAt(row++, 20, kind.text);
    con_.Locate(13, 1);
    con_.ShowCentred("Any other key returns to the menu.");
    std::string key = con_.ReadKey();
    if (key.size() != 1 || key[0] < '1' || key[0] > '4') return;
    const Kind& kind = kinds[key[0] - '1'];
    con_.Locate(16, 1);
    con_.ShowCentred("It goes into the data folder, or into a folder you name.");
    con_.ShowCentred("Escape returns to the menu.");
    con_.Locate(20, 1);
    con_.ShowCursor();
    std::optional<std::string> answer = con_.LineInputOrLeave("Folder (RETURN for the data folder)");
    con_.HideCursor();
    if (!answer) return;
    std::optional<std::filesystem::path> folder = ChosenFolder(*answer);
    if (!folder) return;
    std::vector<std::string> command{setup_.paths.reelkp.string(), "--pdf", kind.kind, (*folder / kind.file).string()};
    if (kind.sheet) command.insert(command.end(), {"--sheet", kind.sheet});
    platform::ChildEnd end = programs_.Run(command);
    if (end.status < 0) Tell({"REELKP could not be started:", end.problem});
  }

  // The folder a user typed: blanks at either end left off, ~ for the home
  // folder, a relative name taken in the data folder; nothing, after saying
  // so, when it is no folder.
  std::optional<std::filesystem::path> ChosenFolder(std::string typed) {
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (typed.empty()) return Folder();
    std::filesystem::path folder(typed);
    const char* home = std::getenv("HOME");
    if ((typed == "~" || typed.rfind("~/", 0) == 0) && home && *home) {
      folder = std::filesystem::path(home) / typed.substr(typed.size() > 1 ? 2 : 1);
    } else if (folder.is_relative()) {
      folder = Folder() / folder;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      Tell({"There is no folder", platform::FitOnRow(folder.string(), 78), "Nothing was written."});
      return std::nullopt;
    }
    return folder.lexically_normal();
  }

  // Has REELKP write the page into the data folder, then opens it on the
  // desktop, or says where it is.
  void ShowInBrowser() {
    if (!CatalogueToExport()) return;
    const std::filesystem::path page = Folder() / "library.html";
    platform::ChildEnd end = programs_.Run({setup_.paths.reelkp.string(), "--html", page.string()});
    if (end.status < 0) Tell({"REELKP could not be started:", end.problem});
    if (end.status != 0) return;  // REELKP has said why
    const std::string where = platform::FitOnRow(page.string(), 78);
    std::string problem = "no desktop here";
    if (!setup_.paths.opener.empty()) {
      problem = programs_.Start({setup_.paths.opener.string(), page.string()});
      if (problem.empty()) {
        Say({"The page opens in the browser:", where});
        return;
      }
    }
    Say({"The page of the library is", where, "Open it in any browser (" + problem + " to open it on)."});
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

  // Lines on a screen of their own, with the error tone, until a key.
  void Tell(const std::vector<std::string>& lines) { Say(lines, true); }

  // Lines on a screen of their own, until a key.
  void Say(const std::vector<std::string>& lines, bool error = false) {
    con_.Cls();
    con_.HideCursor();
    con_.Locate(10, 1);
    for (const std::string& line : lines) con_.ShowCentred(line);
    if (error) con_.ErrorTone();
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
