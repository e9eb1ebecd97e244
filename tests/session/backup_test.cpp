// BACKUP data, and the restart that reads a backup.
#include "session/backup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "core/data_files.h"
#include "platform/model/row_notice.h"
#include "session/load_catalogue.h"
#include "session/menus.h"
#include "session/startup.h"
#include "tests/support/child.h"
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

struct Backup : testing::Test {
  Backup() : rig(home.path()) {
    rktest::AddShow(rig.cat, 3, 0, 24, "Casablanca", 1);
    rktest::AddShow(rig.cat, 7, 10, 12, "Rear Window", 4);
    rig.cat.SetCurrentDate("07/04/86");
    rktest::WriteFile(home / "VAR.DAT", core::VarDatText(rig.cat));
    rktest::WriteFile(home / "COUNTERS.DAT", core::CounterFileText(rig.cat));
    var_dat = ReadFile(home / "VAR.DAT");
    counters = ReadFile(home / "COUNTERS.DAT");
  }
  fs::path BackupFolder() const { return home / "BACKUP"; }
  // The screens that ask for a disk and that end a backup name the folder
  // that stands for the backup disk, on a row of its own.
  rktest::Rows InsertTheDisk(const char* request) const {
    return {{5, Centred("Remove the Reelkeeper disk")},
            {7, Centred(request)},
            {9, Centred("your back-up file.")},
            {11, Centred(BackupFolder().string())},
            {24, rktest::kKeyPrompt}};
  }
  rktest::Rows ReplaceTheDisk() const {
    return {
        {9, Centred("Replace the Reelkeeper disk.")}, {11, Centred(BackupFolder().string())}, {24, rktest::kKeyPrompt}};
  }
  void ExpectHomeUntouched() const {
    EXPECT_EQ(ReadFile(home / "VAR.DAT"), var_dat);
    EXPECT_EQ(ReadFile(home / "COUNTERS.DAT"), counters);
    EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  }
  rktest::TempFolder home;
  Rig rig;
  std::string var_dat, counters;
};

TEST_F(Backup, FirstScreenOffersCreateAndRead) {
  ASSERT_EQ(rig.Run("", session::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, {{5, std::string(24, ' ') + "Do you wish to:"},
                             {9, std::string(29, ' ') + "F1. Create a backup, or"},
                             {11, std::string(29, ' ') + "F3. Read a backup?"},
                             {14, Centred("(Press any other key to return)")}});
}

TEST_F(Backup, KeysOtherThanF1AndF3ChangeNothing) {
  for (const char* key : {"{RET}", "a", "1", "{F2}", "{F5}", "{ESC}"}) {
    SCOPED_TRACE(key);
    core::Catalogue before = rig.cat;
    ASSERT_EQ(rig.Run(key, session::BackupData), Ended::kReturned);
    EXPECT_EQ(core::VarDatText(rig.cat), core::VarDatText(before));
    EXPECT_FALSE(rig.cat.ReloadPending());
    EXPECT_FALSE(fs::exists(BackupFolder()));
    ExpectHomeUntouched();
  }
}

TEST_F(Backup, CreatingWritesBothFilesIntoTheBackupFolderOnly) {
  rig.cat.MarkChanged();
  rktest::AddShow(rig.cat, 1, 0, 6, "Not yet saved", 2);
  ASSERT_EQ(rig.Run("{F1}", session::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, InsertTheDisk("and insert a formatted disk for"));
  ASSERT_EQ(rig.Run("{F1}x", session::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, ReplaceTheDisk());
  EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), core::VarDatText(rig.cat));
  EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), core::CounterFileText(rig.cat));
  // The data folder has not received the change, so it is still pending, and
  // the exit writes it there.
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectHomeUntouched();
  ASSERT_EQ(rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
  EXPECT_EQ(ReadFile(home / "VAR.DAT"), ReadFile(BackupFolder() / "VAR.DAT"));
}

TEST_F(Backup, CreatingWithNoChangesPendingStillWritesBothFiles) {
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), var_dat);
  EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), counters);
  EXPECT_FALSE(rig.cat.ChangedFlag());
  ExpectHomeUntouched();
}

// A backup whose files cannot be written says which file and why, that the
// backup in that folder is incomplete, and what the folder holds now; an
// earlier backup there is never half replaced.
TEST_F(Backup, ABackupThatCannotBeWrittenSaysSoAndStillAsksForTheDiskBack) {
  using Call = rktest::FaultyFileOps::Call;
  struct Case {
    const char* name;
    Call call;
    int nth, error;
    const char* file;
    std::string detail;
    bool pending;  // VAR.DAT is in place, COUNTERS.DAT not yet
  } cases[] = {
      {"VAR.DAT", Call::kWrite, 1, ENOSPC, "VAR.DAT", rktest::TemporaryDetail("writing", "VAR.DAT"), false},
      {"COUNTERS.DAT", Call::kWrite, 2, ENOSPC, "COUNTERS.DAT", rktest::TemporaryDetail("writing", "COUNTERS.DAT", 2),
       false},
      {"COUNTERS.DAT's rename", Call::kRename, 3, ENOSPC, "COUNTERS.DAT",
       rktest::TemporaryDetail("putting", "COUNTERS.DAT", 2), true},
  };
  for (const Case& c : cases) {
    for (bool changed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (changed ? ", changes pending" : ""));
      fs::remove_all(BackupFolder());
      fs::create_directories(BackupFolder());
      rktest::WriteFile(BackupFolder() / "VAR.DAT", "an earlier backup");
      rktest::WriteFile(BackupFolder() / "COUNTERS.DAT", "its counters");
      Rig fresh(home.path());
      fresh.cat = rig.cat;
      if (changed) fresh.cat.MarkChanged();
      rktest::FaultyFileOps files;
      files.FailAt(c.call, c.nth, c.error);
      fresh.headless.drive.SetFiles(files);
      ASSERT_EQ(fresh.Run("{F1}x", session::BackupData), Ended::kScriptExhausted);
      rktest::Rows rows = {{1, Centred(" " + std::string(c.file) + " was not saved: No space left on device ")},
                           {2, Centred(c.detail)},
                           {4, Centred("The back-up in " + BackupFolder().string())},
                           {24, rktest::kKeyPrompt}};
      int row = 5;
      if (c.pending) {
        rows[row++] = Centred("is incomplete: its VAR.DAT is new and its COUNTERS.DAT not yet;");
        rows[row++] = Centred("reading the back-up will complete it.");
      } else {
        rows[row++] = Centred("is incomplete: none of the files there was replaced.");
      }
      rows[row++] = Centred("Your catalogue is still here, in memory.");
      rows[row++] = Centred("Put the problem right, then make the back-up again.");
      rktest::ExpectScreen(fresh, rows);
      EXPECT_EQ(fresh.cat.ChangedFlag(), changed);
      ExpectHomeUntouched();
      if (c.pending) {
        EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), var_dat);
        EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), "its counters");
        // Reading the backup completes it first.
        core::LoadReport finished = session::FinishInterruptedUpdate(platform::Drive(BackupFolder(), BackupFolder()));
        EXPECT_TRUE(finished.ok()) << finished.Text();
        EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), counters);
      } else {
        EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), "an earlier backup");
        EXPECT_EQ(ReadFile(BackupFolder() / "COUNTERS.DAT"), "its counters");
        EXPECT_TRUE(rktest::TemporaryFilesIn(BackupFolder()).empty());
      }
      // After the message, the Reelkeeper disk is asked for as always.
      rktest::FaultyFileOps again;
      again.FailAt(c.call, c.nth, c.error);
      fresh.headless.drive.SetFiles(again);
      ASSERT_EQ(fresh.Run("{F1}xx", session::BackupData), Ended::kScriptExhausted);
      rktest::ExpectScreen(fresh, ReplaceTheDisk());
      EXPECT_EQ(fresh.cat.ChangedFlag(), changed);
    }
  }
}

// Two REELKP never make or read a backup in one folder at once: the second is
// told so, writes and reads nothing, and can go on once the first is done.
TEST_F(Backup, ABackupFolderInUseByAnotherProgramIsRefused) {
  fs::create_directories(BackupFolder());
  rktest::WriteFile(BackupFolder() / "VAR.DAT", "the other's backup");
  const rktest::Rows in_use = {{5, Centred("The back-up folder")},
                               {6, Centred(BackupFolder().string())},
                               {7, Centred("is in use by another REELKP just now.")},
                               {9, Centred("Nothing has been written or read.")},
                               {10, Centred("Try again when the other REELKP is done with it.")},
                               {24, rktest::kKeyPrompt}};
  rig.cat.MarkChanged();
  for (const char* keys : {"{F1}", "{F3}"}) {
    SCOPED_TRACE(keys);
    {
      rktest::LockedElsewhere other(BackupFolder());
      ASSERT_TRUE(other.ok());
      ASSERT_EQ(rig.Run(keys, session::BackupData), Ended::kScriptExhausted);
      rktest::ExpectScreen(rig, in_use);
      ASSERT_EQ(rig.Run(std::string(keys) + "x", session::BackupData), Ended::kReturned);
      EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), "the other's backup");
      EXPECT_FALSE(rig.cat.ReloadPending());
      EXPECT_TRUE(rig.cat.ChangedFlag());
      ExpectHomeUntouched();
    }
  }
  // Once the other is done, the backup is made, and the lock goes with the disk.
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  EXPECT_EQ(ReadFile(BackupFolder() / "VAR.DAT"), core::VarDatText(rig.cat));
  rktest::LockedElsewhere after(BackupFolder());
  EXPECT_TRUE(after.ok());
}

// The lock is held while the backup disk is in the drive: through the save of
// a backup, and from the check of a backup to the restart that reads it.
TEST_F(Backup, TheBackupFolderIsLockedWhileItIsInTheDrive) {
  struct LookAtTheLock : rktest::FaultyFileOps {
    fs::path folder;
    std::optional<bool> free_while_saving;
    int Open(const char* path, int flags, mode_t mode) override {
      if (!free_while_saving) free_while_saving = rktest::LockedElsewhere(folder).ok();
      return FaultyFileOps::Open(path, flags, mode);
    }
  } ops;
  ops.folder = BackupFolder();
  fs::create_directories(BackupFolder());
  rig.headless.drive.SetFiles(ops);
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  ASSERT_TRUE(ops.free_while_saving.has_value());
  EXPECT_FALSE(*ops.free_while_saving);
  EXPECT_TRUE(rktest::LockedElsewhere(BackupFolder()).ok()) << "released with the disk";

  ASSERT_EQ(rig.Run("{F3}x", session::BackupData), Ended::kReturned);
  EXPECT_TRUE(rig.cat.ReloadPending());
  EXPECT_FALSE(rktest::LockedElsewhere(BackupFolder()).ok()) << "held for the restart";
  rig.headless.drive.RestoreHome();
  EXPECT_TRUE(rktest::LockedElsewhere(BackupFolder()).ok());
}

TEST_F(Backup, TheBackupFolderCanBeAnyFolderAndIsCreatedWhenNeeded) {
  rktest::TempFolder elsewhere;
  rig.headless.drive.SetBackupFolder(elsewhere / "disk" / "two");
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  EXPECT_EQ(ReadFile(elsewhere / "disk" / "two" / "VAR.DAT"), var_dat);
  EXPECT_FALSE(fs::exists(BackupFolder()));
  ExpectHomeUntouched();
}

// The missing folders are made through the drive's file calls, so that a
// failing disk reaches them as it reaches the files.
TEST_F(Backup, TheBackupFolderIsMadeThroughTheDrivesFileCalls) {
  rktest::TempFolder elsewhere;
  rig.headless.drive.SetBackupFolder(elsewhere / "disk" / "two");
  rktest::FaultyFileOps files;
  files.FailAt(rktest::FaultyFileOps::kMkdir, 2, ENOSPC);
  rig.headless.drive.SetFiles(files);
  ASSERT_EQ(rig.Run("{F1}x", session::BackupData), Ended::kScriptExhausted);
  EXPECT_EQ(files.Calls(rktest::FaultyFileOps::kMkdir), 2);
  EXPECT_TRUE(fs::is_directory(elsewhere / "disk"));
  EXPECT_FALSE(fs::exists(elsewhere / "disk" / "two"));
  EXPECT_TRUE(rig.Shows("VAR.DAT was not saved")) << rig.Screen();
  ExpectHomeUntouched();
}

// A backup folder that is a file, or lies inside one, cannot stand for a disk:
// F1 and F3 say so at once, naming it, and write or read nothing.
TEST_F(Backup, ABackupFolderThatIsNotAFolderIsSaidToBeNone) {
  rktest::TempFolder elsewhere;
  const fs::path file = elsewhere / "tapes-backup";
  rktest::WriteFile(file, "not a folder");
  const fs::path long_file = elsewhere / (std::string(90, 'b') + ".txt");
  rktest::WriteFile(long_file, "not a folder either");
  for (const fs::path& folder : {file, file / "inside", long_file}) {
    for (const char* key : {"{F1}", "{F3}"}) {
      SCOPED_TRACE(folder.string() + " " + key);
      Rig fresh(home.path());
      fresh.cat = rig.cat;
      fresh.cat.MarkChanged();
      fresh.headless.drive.SetBackupFolder(folder);
      ASSERT_EQ(fresh.Run(key, session::BackupData), Ended::kScriptExhausted);
      rktest::ExpectScreen(fresh, {{5, Centred("The back-up folder")},
                                   {6, Centred(platform::FitOnRow(folder.string(), platform::kColumns - 1))},
                                   {7, Centred("is not a folder.")},
                                   {9, Centred("Nothing has been written or read.")},
                                   {10, Centred("Move the file away, or name a folder in RK_BACKUP_DIR.")},
                                   {24, rktest::kKeyPrompt}});
      ASSERT_EQ(fresh.Run(std::string(key) + "x", session::BackupData), Ended::kReturned);
      EXPECT_FALSE(fresh.cat.ReloadPending());
      EXPECT_TRUE(fresh.cat.ChangedFlag());
      EXPECT_EQ(ReadFile(file), "not a folder");
      EXPECT_TRUE(fresh.headless.drive.HomeInDrive());
      ExpectHomeUntouched();
    }
  }
  EXPECT_GT(long_file.string().size(), 79u);
}

TEST_F(Backup, ReadingRestartsOnTheBackupFolder) {
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  ASSERT_EQ(rig.Run("{F3}", session::BackupData), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, InsertTheDisk("and insert the disk containing"));
  ASSERT_EQ(rig.Run("{F3}x", session::BackupData), Ended::kReturned);
  EXPECT_TRUE(rig.cat.ReloadPending());
  EXPECT_EQ(rig.headless.drive.CurrentFolder(), BackupFolder());
  rktest::ExpectScreen(rig, {});
}

TEST_F(Backup, LeftWhileTheBackupDiskIsInTheDriveTheDataFolderComesBack) {
  for (const char* keys : {"{F1}", "{F1}x", "{F3}"}) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(rig.Run(keys, session::BackupData), Ended::kScriptExhausted);
    EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  }
}

TEST_F(Backup, CreateThenReadGivesTheSameCatalogueBackInTheDataFolder) {
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  const std::string backed_up = core::VarDatText(rig.cat);
  // Later work that is never saved, then the backup read back.
  rktest::AddShow(rig.cat, 2, 0, 6, "Lost", 3);
  rig.cat.SetCurrentDate("08/01/86");
  rig.cat.MarkChanged();
  rig.con.BellOff = true;
  rig.cat.SortShowTable(core::SortOrder::kByTape);
  ASSERT_EQ(rig.Run("{F3}x", session::BackupData), Ended::kReturned);
  ASSERT_EQ(rig.Run("0{RET}", session::StartSequence), Ended::kReturned);
  rktest::ExpectScreen(rig, rktest::Joined(rktest::DateQuestionRows("07/04/86", "07/05/86"),
                                           {{17, std::string(29, ' ') + "as a number:? 0"}}));
  EXPECT_EQ(core::VarDatText(rig.cat), backed_up);
  EXPECT_FALSE(rig.con.BellOff);
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_FALSE(rig.cat.ReloadPending());
  // The restored catalogue belongs in the data folder: it is pending there.
  EXPECT_TRUE(rig.cat.ChangedFlag());
  EXPECT_TRUE(rig.headless.drive.HomeInDrive());
}

// Reading a backup discards the catalogue in memory, so a folder that holds
// no backup that can be read is found before that: the unsaved work stays.
TEST_F(Backup, AFolderWithoutAReadableBackupIsReportedBeforeAnythingIsDiscarded) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    const char* problem;
    const char* whole = nullptr;  // shown whole across rows; the problem when none
  } cases[] = {
      {"no folder", [](const fs::path&) {}, "VAR.DAT: the file is missing from "},
      {"empty folder", [](const fs::path& f) { fs::create_directories(f); }, "VAR.DAT: the file is missing from "},
      {"VAR.DAT alone",
       [this](const fs::path& f) {
         fs::create_directories(f);
         rktest::WriteFile(f / "VAR.DAT", var_dat);
       },
       "COUNTERS.DAT: the file is missing from "},
      {"VAR.DAT cut short",
       [this](const fs::path& f) {
         fs::create_directories(f);
         rktest::WriteFile(f / "VAR.DAT", var_dat.substr(0, var_dat.size() / 2));
         rktest::WriteFile(f / "COUNTERS.DAT", counters);
       },
       "VAR.DAT line "},
      {"a line of VAR.DAT whose report is longer than a row",
       [this](const fs::path& f) {
         fs::create_directories(f);
         rktest::WriteFile(f / "VAR.DAT", "garbage\r\n" + var_dat.substr(var_dat.find('\n') + 1));
         rktest::WriteFile(f / "COUNTERS.DAT", counters);
       },
       "VAR.DAT line 1: ", "expected a whole number, found \"garbage\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rktest::TempFolder spare;
    fs::path folder = spare / "disk";
    c.prepare(folder);
    Rig fresh(home.path());
    fresh.cat = rig.cat;
    rktest::AddShow(fresh.cat, 5, 0, 6, "Not yet saved", 2);
    fresh.cat.MarkChanged();
    const std::string unsaved = core::VarDatText(fresh.cat);
    fresh.headless.drive.SetBackupFolder(folder);
    ASSERT_EQ(fresh.Run("{F3}x", session::BackupData), Ended::kScriptExhausted);
    EXPECT_EQ(fresh.Row(5), Centred("There is no back-up that can be read in"));
    EXPECT_EQ(fresh.Row(6), Centred(folder.string()));
    EXPECT_NE(fresh.Row(8).find(c.problem), std::string::npos) << fresh.Screen();
    // A problem longer than a row is shown in rows broken between words.
    std::string shown;
    for (int row = 8; row < 24 && !fresh.Row(row).empty(); ++row) {
      std::string text = fresh.Row(row);
      shown += (shown.empty() ? "" : " ") + text.substr(text.find_first_not_of(' '));
    }
    EXPECT_NE(shown.find(c.whole ? c.whole : c.problem), std::string::npos) << fresh.Screen();
    EXPECT_TRUE(fresh.Shows("Nothing has been read: the catalogue is as it was.")) << fresh.Screen();
    EXPECT_TRUE(fresh.Shows("Replace the Reelkeeper disk.")) << fresh.Screen();
    EXPECT_EQ(fresh.Row(24), rktest::kKeyPrompt);
    ASSERT_EQ(fresh.Run("{F3}xx", session::BackupData), Ended::kReturned);
    EXPECT_FALSE(fresh.cat.ReloadPending());
    EXPECT_TRUE(fresh.cat.ChangedFlag());
    EXPECT_EQ(core::VarDatText(fresh.cat), unsaved);
    EXPECT_TRUE(fresh.headless.drive.HomeInDrive());
    ExpectHomeUntouched();
  }
}

// The same through the menus: the empty backup folder with unsaved changes
// leads back to the control menu, "9. UPDATE files" still in reverse video.
TEST_F(Backup, AnEmptyBackupFolderLeavesTheUnsavedChangesPending) {
  fs::create_directories(BackupFolder());
  session::CommandTable commands;
  commands.auxiliary[7] = [](console::Console&, core::Catalogue& cat) { cat.SetTapesInUse(cat.TapesInUse() + 3); };
  auto program = [&commands](console::Console& con, core::Catalogue& cat) { session::StartUp(con, cat, {}, commands); };
  ASSERT_EQ(rig.Run("0{RET}"
                    "87"
                    "89{F3}xx",
                    program),
            Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(21), std::string(29, ' ') + "9. UPDATE files");
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  EXPECT_EQ(rig.cat.TapesInUse(), 15);
  ExpectHomeUntouched();
}

// A backup that is damaged only after the check (say, the disk was changed
// again) is still found by the restart, which reports it and writes nothing.
TEST_F(Backup, ABackupDamagedAfterTheCheckEndsInTheDamagedReport) {
  ASSERT_EQ(rig.Run("{F1}xx", session::BackupData), Ended::kReturned);
  ASSERT_EQ(rig.Run("{F3}x", session::BackupData), Ended::kReturned);
  ASSERT_TRUE(rig.cat.ReloadPending());
  rktest::WriteFile(BackupFolder() / "VAR.DAT", var_dat.substr(0, var_dat.size() / 2));
  try {
    rig.Run("0{RET}", session::StartSequence);
    ADD_FAILURE() << "the restart read a damaged backup";
  } catch (const core::CatalogueDamaged& damaged) {
    EXPECT_NE(damaged.report.Text().find(BackupFolder().string()), std::string::npos) << damaged.report.Text();
  }
  EXPECT_TRUE(rig.headless.drive.HomeInDrive());
  ExpectHomeUntouched();
}

// Through the menus as the user goes: a change, a backup, a change that is
// never saved, the backup read back, and the update.
TEST_F(Backup, ThroughTheMenus) {
  session::CommandTable commands;
  commands.auxiliary[7] = [](console::Console&, core::Catalogue& cat) { cat.SetTapesInUse(cat.TapesInUse() + 3); };
  auto program = [&commands](console::Console& con, core::Catalogue& cat) { session::StartUp(con, cat, {}, commands); };
  const std::string to_backup =
      "0{RET}"
      "87"
      "89{F1}xx"
      "87"
      "89{F3}x"
      "0{RET}";
  ASSERT_EQ(rig.Run(to_backup, program), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.TapesInUse(), 15);
  rktest::ExpectScreen(rig, rktest::ControlMenuRows("07/04/86"));
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  ExpectHomeUntouched();

  Rig again(home.path());
  ASSERT_EQ(again.Run(to_backup + "9", program), Ended::kScriptExhausted);
  EXPECT_EQ(ReadFile(home / "VAR.DAT"), ReadFile(BackupFolder() / "VAR.DAT"));
  EXPECT_NE(ReadFile(home / "VAR.DAT"), var_dat);
  EXPECT_NE(again.headless.screen.AttributeAt(21, 30), 0x70);
}

}  // namespace

// A folder too long for a row is shortened to fit, as the printer's notices
// are, and still stands on a row of its own.
TEST_F(Backup, ALongBackupFolderIsShortenedToFitItsRow) {
  const std::string deep = (home / std::string(70, 'b') / "BACKUP").string();
  rig.headless.drive.SetBackupFolder(deep);
  ASSERT_EQ(rig.Run("{F1}", session::BackupData), Ended::kScriptExhausted);
  const std::string shown = rig.Row(11);
  EXPECT_EQ(shown, Centred(platform::FitOnRow(deep, platform::kColumns - 1)));
  EXPECT_LE(shown.size(), static_cast<std::size_t>(platform::kColumns));
  EXPECT_NE(shown.find("BACKUP"), std::string::npos) << shown;
}
