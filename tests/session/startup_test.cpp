// Start-up from the data files, the exit that saves, and the restart after a backup.
#include "session/startup.h"

#include <gtest/gtest.h>

#include "core/catalogue_reader.h"
#include "core/counter_table.h"
#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "platform/system/file_pair.h"
#include "session/menus.h"
#include "session/update_files.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::ReadFile;
using rktest::Rig;
using rktest::TempFolder;

// A folder holding a small catalogue with one show, last updated 11/20/86.
struct Folder {
  TempFolder temp;
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  Folder() {
    rktest::AddShow(cat, 3, 0, 12, "Evening News", 2);
    Save(temp.path());
  }
  void Save(const std::filesystem::path& where) const {
    std::filesystem::create_directories(where);
    rktest::WriteFile(where / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(where / "COUNTERS.DAT", core::CounterFileText(cat));
  }
};

auto Start(const session::CommandTable& table, session::StartValues values = {}) {
  return [&table, values](console::Console& con, core::Catalogue& cat) { session::StartUp(con, cat, values, table); };
}

// A stand-in for reading a backup: the backup folder in the drive, then the restart.
session::Command ReadBackupIn(const std::filesystem::path& folder) {
  return [folder](console::Console& con, core::Catalogue& cat) {
    con.drive().SetCurrentFolder(folder);
    cat.SetReloadPending(true);
  };
}

TEST(StartUp, ReadsTheCatalogueBeepsFiveTimesAndAsksForTheDate) {
  Folder f;
  Rig rig(f.temp.path());
  session::CommandTable table;
  ASSERT_EQ(rig.Run("", Start(table, {1, 1})), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, rktest::DateQuestionRows("11/20/86", "11/21/86"));
  EXPECT_EQ(rig.headless.speaker.Beeps(), 5);
  EXPECT_EQ(rig.cat.CategoryCount(2), 1);
  EXPECT_EQ(rig.cat.ShowTable()[0], f.cat.ShowTable()[0]);
  EXPECT_TRUE(rig.cat.ColourScheme());
  EXPECT_TRUE(rig.cat.PrinterPresent());
  // The date dialogue in white on brown.
  EXPECT_EQ(rig.headless.screen.AttributeAt(8, 40), 7 + 16 * 6);
}

// The title screen is on the terminal while the files are read, and stays for
// the five beeps, each a quarter of a second long.
TEST(StartUp, TheTitleScreenIsShownWhileTheFilesAreReadAndTheBeepsSound) {
  struct Case {
    bool readable;
    int beeps;
    std::chrono::microseconds slept;
  } cases[] = {{true, 5, std::chrono::microseconds(1250000)}, {false, 0, std::chrono::microseconds(0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readable ? "readable files" : "no VAR.DAT");
    Folder f;
    if (!c.readable) std::filesystem::remove(f.temp / "VAR.DAT");
    Rig rig(f.temp.path());
    session::CommandTable table;
    if (c.readable) {
      EXPECT_EQ(rig.Run("", Start(table)), Ended::kScriptExhausted);
    } else {
      EXPECT_THROW(rig.Run("", Start(table)), core::CatalogueDamaged);
    }
    const auto& frames = rig.headless.display.frames;
    ASSERT_FALSE(frames.empty());
    const platform::TextScreen& title = frames.front();
    EXPECT_EQ(title.TrimmedRow(6), rktest::Centred(" * The Reelkeeper * "));
    EXPECT_EQ(title.TrimmedRow(17), rktest::Centred("Reading data file"));
    EXPECT_EQ(title.TrimmedRow(20), rktest::Centred("Please stand by"));
    EXPECT_EQ(rig.headless.speaker.Beeps(), c.beeps);
    EXPECT_EQ(rig.headless.clock.slept, c.slept);
  }
}

TEST(StartUp, ExitAfterAChangeSavesWithoutAskingAndStartsTheMainMenu) {
  Folder f;
  Rig rig(f.temp.path());
  session::CommandTable table;
  table.control[1] = [](console::Console&, core::Catalogue& cat) { cat.SetPhrase(1, " (edited)"); };
  ASSERT_EQ(rig.Run("{RET}1"
                    "80",
                    Start(table)),
            Ended::kProgramStarted)
      << rig.Screen();
  core::Catalogue saved;
  ASSERT_TRUE(core::ReadCatalogue(ReadFile(f.temp / "VAR.DAT"), ReadFile(f.temp / "COUNTERS.DAT"), saved).ok());
  EXPECT_EQ(saved.LabelTable(1), " (edited)");
  EXPECT_EQ(saved.CurrentDate(), "11/21/86");
  EXPECT_EQ(rig.headless.starter.started, std::vector<std::string>{"RK"});
}

TEST(StartUp, ADamagedCatalogueIsReportedAndNothingIsWritten) {
  Folder f;
  std::string var = ReadFile(f.temp / "VAR.DAT");
  std::string damaged = var.substr(0, var.size() / 2);
  rktest::WriteFile(f.temp / "VAR.DAT", damaged);
  Rig rig(f.temp.path());
  session::CommandTable table;
  EXPECT_THROW(rig.Run("0{RET}", Start(table)), core::CatalogueDamaged);
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), damaged);
}

TEST(StartUp, TheRestartAfterABackupReadsItAndBringsTheDataFolderBack) {
  Folder f;
  core::Catalogue backup = f.cat;
  backup.SetCurrentDate("01/02/87");
  backup.SetPhrase(2, " (from the backup)");
  std::filesystem::path backup_folder = f.temp / "BACKUP";
  std::filesystem::create_directories(backup_folder);
  rktest::WriteFile(backup_folder / "VAR.DAT", core::VarDatText(backup));
  rktest::WriteFile(backup_folder / "COUNTERS.DAT", core::CounterFileText(backup));
  std::string home_var = ReadFile(f.temp / "VAR.DAT");

  Rig rig(f.temp.path());
  session::CommandTable table;
  table.control[1] = ReadBackupIn(backup_folder);
  table.control[2] = [](console::Console& con, core::Catalogue&) { con.BellOff = true; };
  ASSERT_EQ(rig.Run("0{RET}"
                    "2"
                    "1"
                    "0{RET}",
                    Start(table)),
            Ended::kScriptExhausted)
      << rig.Screen();
  EXPECT_EQ(rig.cat.LabelTable(2), " (from the backup)");
  EXPECT_EQ(rig.cat.CurrentDate(), "01/02/87");
  EXPECT_FALSE(rig.con.BellOff);
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  EXPECT_TRUE(rig.con.drive().HomeInDrive());
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), home_var);
}

TEST(StartUp, AfterABackupIsReadTheNextUpdateWritesBothItsFilesToTheDataFolder) {
  Folder f;
  // A backup of another shape: tapes of 10 Slots, other counter readings.
  core::Catalogue backup = rktest::EmptyCatalogue(3, 10);
  rktest::AddShow(backup, 2, 4, 6, "Concert", 3);
  core::CounterTableEntries readings{};
  for (int k = 0; k <= 10; ++k) readings[static_cast<std::size_t>(k)] = k * 70;
  backup.SetCounterTable(readings);
  f.cat = backup;
  f.Save(f.temp / "BACKUP");
  std::string backup_var = ReadFile(f.temp / "BACKUP" / "VAR.DAT");
  std::string backup_counters = ReadFile(f.temp / "BACKUP" / "COUNTERS.DAT");

  Rig rig(f.temp.path());
  session::CommandTable table;
  table.control[1] = ReadBackupIn(f.temp / "BACKUP");
  ASSERT_EQ(rig.Run("0{RET}"
                    "1"
                    "0{RET}"
                    "9",
                    Start(table)),
            Ended::kScriptExhausted)
      << rig.Screen();
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), backup_var);
  EXPECT_EQ(ReadFile(f.temp / "COUNTERS.DAT"), backup_counters);
  EXPECT_FALSE(rig.cat.CounterFilePending());
}

// A calibration between the reading of a backup and its update writes nothing:
// COUNTERS.DAT alone would stand beside the VAR.DAT of the catalogue the backup
// replaced (here of another tape length, which would not even load). The new
// readings wait, "9. UPDATE files" in reverse video, and go with the pair.
TEST(StartUp, AfterABackupIsReadACalibrationWaitsForThePair) {
  Folder f;
  std::string home_var = ReadFile(f.temp / "VAR.DAT");
  std::string home_counters = ReadFile(f.temp / "COUNTERS.DAT");
  f.cat = rktest::EmptyCatalogue(3, 10);
  f.Save(f.temp / "BACKUP");

  Rig rig(f.temp.path());
  session::CommandTable table;
  table.control[1] = ReadBackupIn(f.temp / "BACKUP");
  table.control[2] = [](console::Console& con, core::Catalogue& cat) {
    core::BuildCounterTable(cat, 1000, core::CounterType::B);
    session::WriteCounterFile(con, cat);
  };
  ASSERT_EQ(rig.Run("0{RET}"
                    "1"
                    "0{RET}"
                    "2",
                    Start(table)),
            Ended::kScriptExhausted)
      << rig.Screen();
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), home_var);
  EXPECT_EQ(ReadFile(f.temp / "COUNTERS.DAT"), home_counters);
  EXPECT_TRUE(rig.cat.CounterFilePending());
  EXPECT_EQ(rig.Row(21), std::string(29, ' ') + "9. UPDATE files");
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  EXPECT_EQ(rig.cat.CounterTable(10), 1000);

  ASSERT_EQ(
      rig.Run("9", [&table](console::Console& con, core::Catalogue& cat) { session::ControlMenu(con, cat, table); }),
      Ended::kScriptExhausted);
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), core::VarDatText(rig.cat));
  EXPECT_EQ(ReadFile(f.temp / "COUNTERS.DAT"), core::CounterFileText(rig.cat));
  EXPECT_FALSE(rig.cat.ChangedFlag());
}

// An update of both files that was cut short between its renames is completed
// before the files are read: the start reads the new pair, not one of each.
TEST(StartUp, CompletesAPairUpdateCutShortBeforeReading) {
  Folder f;
  core::Catalogue newer = rktest::EmptyCatalogue(20, 80);
  newer.SetCurrentDate("12/01/86");
  rktest::FaultyFileOps ops;
  ops.FailAt(rktest::FaultyFileOps::kRename, 3, EIO);  // COUNTERS.DAT's, after the record's and VAR.DAT's
  platform::PairResult cut =
      platform::SavePair(ops, f.temp / "VAR.DAT.pair", f.temp / "VAR.DAT", core::VarDatText(newer),
                         f.temp / "COUNTERS.DAT", core::CounterFileText(newer));
  ASSERT_TRUE(cut.pending);
  Rig rig(f.temp.path());
  session::CommandTable table;
  ASSERT_EQ(rig.Run("", Start(table)), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, rktest::DateQuestionRows("12/01/86", "12/02/86"));
  EXPECT_EQ(rig.cat.TapeCapacity(), 80);
  EXPECT_EQ(ReadFile(f.temp / "COUNTERS.DAT"), core::CounterFileText(newer));
  EXPECT_FALSE(std::filesystem::exists(f.temp / "VAR.DAT.pair"));
}

// A record of an update that this program did not write ends the start with
// the report, and nothing is moved or read.
TEST(StartUp, ARecordItDidNotWriteEndsTheStartWithTheReport) {
  Folder f;
  rktest::WriteFile(f.temp / "VAR.DAT.pair", "not a record\n");
  Rig rig(f.temp.path());
  session::CommandTable table;
  try {
    rig.Run("", Start(table));
    ADD_FAILURE() << "the start went on";
  } catch (const core::CatalogueDamaged& damaged) {
    EXPECT_EQ(damaged.report.Text().rfind("VAR.DAT.pair: an update of VAR.DAT and COUNTERS.DAT was cut short and "
                                          "cannot be completed: " +
                                              (f.temp / "VAR.DAT.pair").string() +
                                              " is not a record of an update that this program wrote",
                                          0),
              0u)
        << damaged.report.Text();
  }
  EXPECT_EQ(ReadFile(f.temp / "VAR.DAT"), core::VarDatText(f.cat));
}

}  // namespace
