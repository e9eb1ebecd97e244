// BACKUP data, and the restart that reads a backup.
#include "core/backup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/data_files.h"
#include "core/menus.h"
#include "core/startup.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

namespace fs = std::filesystem;
using rktest::Centred;
using rktest::Ended;
using rktest::ReadFile;
using rktest::Rig;

// A data folder holding a small catalogue, with a rig on it.
const rktest::Rows kReplaceTheDisk = {{9, Centred("Replace the Reelkeeper disk.")}, {24, rktest::kKeyPrompt}};

// Gives each test a temporary data folder whose two files match the catalogue in memory, and keeps
// their bytes to show later that they were not touched. The tests feed the routine a string of
// keys: if they run out at a prompt the run ends as kScriptExhausted and that screen can be
// checked, and if the routine finishes it ends as kReturned. Every Run starts the routine again
// from its first screen, so a longer string walks the same path one prompt further, while the
// rig's catalogue and drive carry over from run to run.
struct Backup : testing::Test {
  Backup() : rig(home.path()) {
    rktest::AddShow(rig.cat, 3, 0, 24, "Casablanca", 1);
    rktest::AddShow(rig.cat, 7, 10, 12, "Rear Window", 4);
    rig.cat.CurrentDate = "07/04/86";
    // Written after the last edit above, so that memory and disk agree when a test starts; tests
    // that need unsaved work add it afterwards.
    rktest::WriteFile(home / "VAR.DAT", core::VarDatText(rig.cat));
    rktest::WriteFile(home / "COUNTERS.DAT", core::CounterFileText(rig.cat));
    // Read back from the disk, so that ExpectHomeUntouched compares one reading of a file with
    // another.
    var_dat = ReadFile(home / "VAR.DAT");
    counters = ReadFile(home / "COUNTERS.DAT");
  }
  // Where backups go unless a test calls SetBackupFolder. The fixture does not create it, so its
  // absence after a run shows that nothing was backed up.
  fs::path BackupFolder() const { return home / "BACKUP"; }
  // Looks at the drive as well as the files: intact files are not enough if the routine ends with
  // the backup folder still in the drive.
  void ExpectHomeUntouched() const {
    EXPECT_EQ(ReadFile(home / "VAR.DAT"), var_dat);
    EXPECT_EQ(ReadFile(home / "COUNTERS.DAT"), counters);
    EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  }
  // Must stay declared before rig: members are built in this order, and the constructor passes
  // home.path() to rig. Destruction runs the other way, so the rig goes before the folder does.
  rktest::TempFolder home;
  Rig rig;
  std::string var_dat, counters;
};

TEST_F(Backup, FirstScreenOffersCreateAndRead) {
  ASSERT_EQ(rig.Run("", core::BackupData), Ended::kScriptExhausted);
  // Columns count from 1, so 24 spaces start the question in column 25 and 29 spaces start both
  // choices in column 30.
  rktest::ExpectScreen(rig, {{5, std::string(24, ' ') + "Do you wish to:"},
                             {9, std::string(29, ' ') + "F1. Create a backup, or"},
                             {11, std::string(29, ' ') + "F3. Read a backup?"},
                             {14, Centred("(Press any other key to return)")}});
}

TEST_F(Backup, KeysOtherThanF1AndF3ChangeNothing) {
  // The digit 1 and the function keys next to F1 and F3 are here to show that only the exact keys
  // choose something.
  for (const char* key : {"{RET}", "a", "1", "{F2}", "{F5}", "{ESC}"}) {
    SCOPED_TRACE(key);
    // A copy taken before the run, since the same rig serves every key and a change by one key
    // would otherwise pass into the next round.
    core::Catalogue before = rig.cat;
    ASSERT_EQ(rig.Run(key, core::BackupData), Ended::kReturned);
    EXPECT_EQ(core::VarDatText(rig.cat), core::VarDatText(before));
    EXPECT_EQ(rig.cat.ReloadPending, 0);
    EXPECT_FALSE(fs::exists(BackupFolder()));
    ExpectHomeUntouched();
  }
}

TEST_F(Backup, CreatingWritesBothFilesIntoTheBackupFolderOnly) {
  // Makes memory differ from the data folder by one show, so the checks below can tell a backup
  // written from memory from a mere copy of the home files.
  rig.cat.ChangedFlag = 1;
  rktest::AddShow(rig.cat, 1, 0, 6, "Not yet saved", 2);
  ASSERT_EQ(rig.Run("{F1}", core::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, {{5, Centred("Remove the Reelkeeper disk")},
                             {7, Centred("and insert a formatted disk for")},
                             {9, Centred("your back-up file.")},
                             {24, rktest::kKeyPrompt}});
  // Starts over from the first screen: F1 chooses the backup and x answers the request for the
  // formatted disk. The files are written by the time the next prompt, for the Reelkeeper disk, is
  // on the screen.
  ASSERT_EQ(rig.Run("{F1}x", core::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, kReplaceTheDisk);
  EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), core::VarDatText(rig.cat));
  EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), core::CounterFileText(rig.cat));
  // The data folder has not received the change, so it is still pending, and
  // the exit writes it there.
  EXPECT_EQ(rig.cat.ChangedFlag, 1);
  ExpectHomeUntouched();
  // Leaving with the flag still set writes the third show to the data folder, which then equals
  // the backup. Had creating the backup cleared the flag, that show would have been lost here.
  ASSERT_EQ(rig.Run("", core::ExitToMainMenu), Ended::kProgramStarted);
  EXPECT_EQ(ReadFile(home / "VAR.DAT"), ReadFile(BackupFolder() / "VAR.DAT"));
}

TEST_F(Backup, CreatingWithNoChangesPendingStillWritesBothFiles) {
  // The first x says the backup disk is in, the second that the Reelkeeper disk is back, and the
  // routine returns. Because nothing was edited, the expected bytes are those of the home files.
  ASSERT_EQ(rig.Run("{F1}xx", core::BackupData), Ended::kReturned);
  EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), var_dat);
  EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), counters);
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
  ExpectHomeUntouched();
}

TEST_F(Backup, ABackupThatCannotBeWrittenSaysSoAndStillAsksForTheDiskBack) {
  // Runs with the flag clear and set, because a failed backup must leave either value as it found
  // it.
  for (int changed : {0, 1}) {
    SCOPED_TRACE(changed);
    Rig fresh(home.path());
    fresh.cat = rig.cat;
    fresh.cat.ChangedFlag = changed;
    // Two sets of faults, one for each run below, so that the second run meets a write failure of
    // its own whatever the first has used up.
    rktest::FaultyFileOps files, again;
    files.FailAt(rktest::FaultyFileOps::kWrite, 1, ENOSPC);
    again.FailAt(rktest::FaultyFileOps::kWrite, 1, ENOSPC);
    fresh.headless.drive.SetFiles(files);
    // Stops at the failure report. The run further down adds one more x, which answers the report
    // and brings up the request for the Reelkeeper disk.
    ASSERT_EQ(fresh.Run("{F1}x", core::BackupData), Ended::kScriptExhausted);
    rktest::ExpectScreen(fresh, rktest::SaveRefusedRows(1, "VAR.DAT", "No space left on device", rktest::kChangesKept,
                                                        rktest::TemporaryDetail("writing", "VAR.DAT")));
    fresh.headless.drive.SetFiles(again);
    ASSERT_EQ(fresh.Run("{F1}xx", core::BackupData), Ended::kScriptExhausted);
    rktest::ExpectScreen(fresh, kReplaceTheDisk);
    EXPECT_EQ(fresh.cat.ChangedFlag, changed);
    // VAR.DAT is written first, and its failure ends the backup before the counter file is begun.
    EXPECT_FALSE(fs::exists(BackupFolder() / "COUNTERS.DAT"));
    ExpectHomeUntouched();
  }
}

TEST_F(Backup, TheBackupFolderCanBeAnyFolderAndIsCreatedWhenNeeded) {
  rktest::TempFolder elsewhere;
  // Neither disk nor two exists yet, so both levels have to be created, not just the last one.
  rig.headless.drive.SetBackupFolder(elsewhere / "disk" / "two");
  ASSERT_EQ(rig.Run("{F1}xx", core::BackupData), Ended::kReturned);
  EXPECT_EQ(ReadFile(elsewhere / "disk" / "two" / "VAR.DAT"), var_dat);
  // The default folder stays absent, which shows that the chosen folder replaces it and is not
  // used in addition.
  EXPECT_FALSE(fs::exists(BackupFolder()));
  ExpectHomeUntouched();
}

TEST_F(Backup, ReadingRestartsOnTheBackupFolder) {
  // Reading needs a backup to find, so one is made first; the drive is back on the data folder
  // when this run returns.
  ASSERT_EQ(rig.Run("{F1}xx", core::BackupData), Ended::kReturned);
  ASSERT_EQ(rig.Run("{F3}", core::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, {{5, Centred("Remove the Reelkeeper disk")},
                             {7, Centred("and insert the disk containing")},
                             {9, Centred("your back-up file.")},
                             {24, rktest::kKeyPrompt}});
  // Unlike creating, a successful read returns with the backup folder still in the drive and
  // ReloadPending set. BackupData itself loads nothing into the catalogue: StartSequence does that
  // later from the current folder, so both must survive the return.
  ASSERT_EQ(rig.Run("{F3}x", core::BackupData), Ended::kReturned);
  EXPECT_EQ(rig.cat.ReloadPending, 1);
  EXPECT_EQ(rig.headless.drive.CurrentFolder(), BackupFolder());
  rktest::ExpectScreen(rig, {});
}

TEST_F(Backup, LeftWhileTheBackupDiskIsInTheDriveTheDataFolderComesBack) {
  // The three prompts at which the backup disk may be in the drive: before the files are written,
  // after they are written, and before a backup is read.
  for (const char* keys : {"{F1}", "{F1}x", "{F3}"}) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(rig.Run(keys, core::BackupData), Ended::kScriptExhausted);
    EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  }
}

TEST_F(Backup, CreateThenReadGivesTheSameCatalogueBackInTheDataFolder) {
  ASSERT_EQ(rig.Run("{F1}xx", core::BackupData), Ended::kReturned);
  // Taken while memory and backup still agree; the edits that follow must leave no trace in the
  // final comparison.
  const std::string backed_up = core::VarDatText(rig.cat);
  // Later work that is never saved, then the backup read back.
  rktest::AddShow(rig.cat, 2, 0, 6, "Lost", 3);
  rig.cat.CurrentDate = "08/01/86";
  rig.cat.ChangedFlag = 1;
  rig.con.BellOff = true;
  rig.cat.SortState = core::SortOrder::kByTape;
  ASSERT_EQ(rig.Run("{F3}x", core::BackupData), Ended::kReturned);
  // The restart that ReloadPending asked for. The date question offers 07/04/86 and the day after
  // it, not the unsaved 08/01/86, so the date too comes from the backup; the answer 0 keeps
  // 07/04/86, as the equal texts below confirm.
  ASSERT_EQ(rig.Run("0{RET}", core::StartSequence), Ended::kReturned);
  rktest::ExpectScreen(rig, rktest::Joined(rktest::DateQuestionRows("07/04/86", "07/05/86"),
                                           {{17, std::string(29, ' ') + "as a number:? 0"}}));
  EXPECT_EQ(core::VarDatText(rig.cat), backed_up);
  // The bell and the sort order were changed before the read, to show that the restart resets them
  // too.
  EXPECT_FALSE(rig.con.BellOff);
  EXPECT_EQ(rig.cat.SortState, core::SortOrder::kUnsorted);
  EXPECT_EQ(rig.cat.ReloadPending, 0);
  // The restored catalogue belongs in the data folder: it is pending there.
  EXPECT_EQ(rig.cat.ChangedFlag, 1);
  EXPECT_TRUE(rig.headless.drive.HomeInDrive());
}

// Reading a backup discards the catalogue in memory, so a folder that holds
// no backup that can be read is found before that: the unsaved work stays.
TEST_F(Backup, AFolderWithoutAReadableBackupIsReportedBeforeAnythingIsDiscarded) {
  // Each case prepares a folder and names a part of the problem expected in row 8. For the
  // shortened file the expected text stops after the word line, because the number depends on
  // where half the file happens to end.
  struct Case { const char* what; std::function<void(const fs::path&)> prepare; const char* problem; } cases[] = {
      {"no folder", [](const fs::path&) {}, "VAR.DAT: the file is missing from "},
      {"empty folder", [](const fs::path& f) { fs::create_directories(f); }, "VAR.DAT: the file is missing from "},
      {"VAR.DAT alone",
       [this](const fs::path& f) { fs::create_directories(f); rktest::WriteFile(f / "VAR.DAT", var_dat); },
       "COUNTERS.DAT: the file is missing from "},
      {"VAR.DAT cut short",
       [this](const fs::path& f) {
         fs::create_directories(f);
         rktest::WriteFile(f / "VAR.DAT", var_dat.substr(0, var_dat.size() / 2));
         // The counter file is whole, so the shortened VAR.DAT is the only thing wrong in this
         // case.
         rktest::WriteFile(f / "COUNTERS.DAT", counters);
       },
       "VAR.DAT line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rktest::TempFolder spare;
    // A folder inside the temporary one, which does not exist until prepare makes it; the first
    // case relies on its staying absent.
    fs::path folder = spare / "disk";
    c.prepare(folder);
    Rig fresh(home.path());
    fresh.cat = rig.cat;
    rktest::AddShow(fresh.cat, 5, 0, 6, "Not yet saved", 2);
    fresh.cat.ChangedFlag = true;
    // Holds the extra show that is in neither home file, so equality at the end proves that memory
    // was not reloaded.
    const std::string unsaved = core::VarDatText(fresh.cat);
    fresh.headless.drive.SetBackupFolder(folder);
    ASSERT_EQ(fresh.Run("{F3}x", core::BackupData), Ended::kScriptExhausted);
    EXPECT_EQ(fresh.Row(5), Centred("There is no back-up that can be read in"));
    EXPECT_EQ(fresh.Row(6), Centred(folder.string()));
    EXPECT_NE(fresh.Row(8).find(c.problem), std::string::npos) << fresh.Screen();
    EXPECT_TRUE(fresh.Shows("Nothing has been read: the catalogue is as it was.")) << fresh.Screen();
    EXPECT_TRUE(fresh.Shows("Replace the Reelkeeper disk.")) << fresh.Screen();
    EXPECT_EQ(fresh.Row(24), rktest::kKeyPrompt);
    // The second x answers the report. ReloadPending then stays clear, so no restart follows to
    // replace the catalogue.
    ASSERT_EQ(fresh.Run("{F3}xx", core::BackupData), Ended::kReturned);
    EXPECT_FALSE(fresh.cat.ReloadPending);
    EXPECT_TRUE(fresh.cat.ChangedFlag);
    EXPECT_EQ(core::VarDatText(fresh.cat), unsaved);
    EXPECT_TRUE(fresh.headless.drive.HomeInDrive());
    ExpectHomeUntouched();
  }
}

// The same through the menus: the empty backup folder with unsaved changes
// leads back to the control menu, "9. UPDATE files" still in reverse video.
TEST_F(Backup, AnEmptyBackupFolderLeavesTheUnsavedChangesPending) {
  fs::create_directories(BackupFolder());
  core::CommandTable commands;
  // Stands in for a menu command that edits. The free total grows by 3 full tapes together with
  // the tape count, as the two must agree.
  commands.auxiliary[7] = [](console::Console&, core::Catalogue& cat) {
    cat.TapesInUse += 3;
    cat.FreeSlotTotal += 3 * cat.TapeCapacity;
    cat.ChangedFlag = true;
  };
  auto program = [&commands](console::Console& con, core::Catalogue& cat) {
    core::StartUp(con, cat, {}, commands);
  };
  // The date question gets 0, 87 runs the command above, and 89 opens the backup screen. There F3
  // and x meet the empty folder, and the last x leads back to the control menu.
  ASSERT_EQ(rig.Run("0{RET}" "87" "89{F3}xx", program), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(21), std::string(29, ' ') + "9. UPDATE files");
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  // 12 tapes at the start plus the 3 just added; a reload from the data folder would have brought
  // back 12.
  EXPECT_EQ(rig.cat.TapesInUse, 15);
  ExpectHomeUntouched();
}

// A backup that is damaged only after the check (say, the disk was changed
// again) is still found by the restart, which reports it and writes nothing.
TEST_F(Backup, ABackupDamagedAfterTheCheckEndsInTheDamagedReport) {
  ASSERT_EQ(rig.Run("{F1}xx", core::BackupData), Ended::kReturned);
  ASSERT_EQ(rig.Run("{F3}x", core::BackupData), Ended::kReturned);
  ASSERT_TRUE(rig.cat.ReloadPending);
  // Damages the backup between the check, which has passed, and the restart that does the real
  // reading.
  rktest::WriteFile(BackupFolder() / "VAR.DAT", var_dat.substr(0, var_dat.size() / 2));
  // Caught by hand rather than with EXPECT_THROW, so that the report can be checked for the folder
  // it names. ADD_FAILURE is reached only if nothing is thrown, and the checks after the block run
  // either way.
  try {
    rig.Run("0{RET}", core::StartSequence);
    ADD_FAILURE() << "the restart read a damaged backup";
  } catch (const core::CatalogueDamaged& damaged) {
    EXPECT_NE(damaged.report.Text().find(BackupFolder().string()), std::string::npos) << damaged.report.Text();
  }
  // The drive must return to the data folder even when the restart ends in an exception.
  EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  ExpectHomeUntouched();
}

// Through the menus as the user goes: a change, a backup, a change that is
// never saved, the backup read back, and the update.
TEST_F(Backup, ThroughTheMenus) {
  core::CommandTable commands;
  commands.auxiliary[7] = [](console::Console&, core::Catalogue& cat) {
    cat.TapesInUse += 3;
    cat.FreeSlotTotal += 3 * cat.TapeCapacity;
    cat.ChangedFlag = 1;
  };
  auto program = [&commands](console::Console& con, core::Catalogue& cat) {
    core::StartUp(con, cat, {}, commands);
  };
  // Traced through the tape count: 12 become 15 and are backed up, the second 87 makes 18, reading
  // the backup gives 15 again, and the last 0 answers the date question of the restart.
  const std::string to_backup = "0{RET}" "87" "89{F1}xx" "87" "89{F3}x" "0{RET}";
  ASSERT_EQ(rig.Run(to_backup, program), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.TapesInUse, 15);
  rktest::ExpectScreen(rig, rktest::ControlMenuRows("07/04/86"));
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  ExpectHomeUntouched();

  // The first run left the data folder as it was, so a second rig can start from the same files
  // and go one key further: 9 writes the restored catalogue home and takes the menu line out of
  // reverse video.
  Rig again(home.path());
  ASSERT_EQ(again.Run(to_backup + "9", program), Ended::kScriptExhausted);
  EXPECT_EQ(ReadFile(home / "VAR.DAT"), ReadFile(BackupFolder() / "VAR.DAT"));
  EXPECT_NE(ReadFile(home / "VAR.DAT"), var_dat);
  EXPECT_NE(again.headless.screen.AttributeAt(21, 30), 0x70);
}

}  // namespace
