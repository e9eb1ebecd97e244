// Start-up and the restart after a backup has been read.
#include "session/startup.h"

#include "core/data_files.h"
#include "core/dates.h"
#include "core/notice.h"
#include "session/ask_today.h"
#include "session/load_catalogue.h"
#include "session/menus.h"

namespace session {
namespace {

void TitleScreen(console::Console& con) {
  con.Cls();
  con.Locate(6, 1);
  con.HideCursor();
  con.ShowReverse(" * The Reelkeeper * ");
  con.ShowCentred("A catalogue of your videotape library");
  con.ShowCentred("Version " RK_VERSION);
  con.ShowCentred(core::kCopyrightNotice);
  con.ShowCentred(core::kRightsNotice);
  con.Locate(17, 1);
  con.ShowCentred("Reading data file");
  con.Locate(20, 1);
  con.ShowCentred("Please stand by");
  con.Present();  // it stands while the data files are read
}

}  // namespace

void StartSequence(console::Console& con, core::Catalogue& cat) {
  // The values from the main-menu program were handed over once; they stay.
  bool colour_scheme = cat.ColourScheme(), printer_present = cat.PrinterPresent();
  cat = core::Catalogue();
  cat.SetColourScheme(colour_scheme);
  cat.SetPrinterPresent(printer_present);
  con.BellOff = false;
  TitleScreen(con);

  bool from_backup = !con.drive().HomeInDrive();
  // An update of both files cut short by an interruption is completed first,
  // so that the two files read belong together.
  core::LoadReport report = FinishInterruptedUpdate(con.drive());
  for (const std::string& notice : report.notices) con.Notice(notice + ".");
  if (report.ok()) report = LoadCatalogue(con.drive(), cat);
  if (!report.ok()) {
    if (from_backup) {
      report.problems.insert(report.problems.begin(),
                             core::FileProblem{con.drive().CurrentFolder().string(), 0,
                                               "this back-up folder holds no readable back-up; "
                                               "the data folder has not been touched"});
    }
    con.drive().RestoreHome();
    throw core::CatalogueDamaged(report);
  }
  if (from_backup) {
    // The backup has been read: the data folder is the current drive again, and
    // the restored catalogue has yet to be written there.
    con.drive().RestoreHome();
    cat.MarkChanged();
    cat.SetCounterFilePending(true);
    cat.SetFromBackup(true);
  }
  for (int i = 0; i < 5; ++i) con.ConfirmBell();
  if (cat.ColourScheme()) con.Colour(7, 6, 0);
  AskToday(con, cat);
}

void StartUp(console::Console& con, core::Catalogue& cat, const StartValues& values, const CommandTable& commands) {
  cat.SetColourScheme(values.ColourScheme);
  cat.SetPrinterPresent(values.PrinterPresent);
  for (;;) {
    StartSequence(con, cat);
    ControlMenu(con, cat, commands);
  }
}

}  // namespace session
