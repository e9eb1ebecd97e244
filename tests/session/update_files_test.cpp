// UPDATE files and the two writers on the headless console: the screens, the
// ChangedFlag, and the bytes on the disk, also when the save fails.
#include "session/update_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "core/data_files.h"
#include "session/load_catalogue.h"
#include "session/menus.h"
#include "session/save_history.h"
#include "tests/core/data_fixture.h"
#include "tests/support/faulty_files.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Blanks;
using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;
using rktest::Rows;

// The rows as they stand once the key the screen waited for has been pressed.
Rows AfterTheKey(Rows rows) {
  rows.erase(24);
  return rows;
}

struct UpdateRig {
  rktest::TempFolder folder;
  Rig rig{folder.path()};
  rktest::FaultyFileOps ops;
  UpdateRig() {
    rig.cat = datatest::SampleCatalogue();
    rktest::WriteFile(folder / "VAR.DAT", "the old catalogue\r\n");
    rktest::WriteFile(folder / "COUNTERS.DAT", "the old counters\r\n");
  }
  // The next save meets this fault.
  void Fail(rktest::FaultyFileOps::Call call, int nth, int error) {
    ops.FailAt(call, nth, error);
    rig.headless.drive.SetFiles(ops);
  }
  std::string Var() const { return rktest::ReadFile(folder / "VAR.DAT"); }
  std::string Counters() const { return rktest::ReadFile(folder / "COUNTERS.DAT"); }
};

TEST(UpdateFiles, WithoutChangesSaysSoWritesNothingAndWaitsForAKey) {
  UpdateRig u;
  u.rig.cat.SetColourScheme(1);
  EXPECT_EQ(u.rig.Run("", session::UpdateFiles), Ended::kScriptExhausted);
  ExpectScreen(u.rig, {{6, Centred("Since there have been no changes")},
                       {8, Centred("since the last update, there is")},
                       {10, Centred("no need to update the files")},
                       {12, Centred("at this time.")},
                       {24, rktest::kKeyPrompt}});
  EXPECT_EQ(u.rig.headless.screen.AttributeAt(6, 30), 1 + 16 * 7);
  EXPECT_EQ(u.rig.headless.screen.AttributeAt(1, 1), 1 + 16 * 7);
  EXPECT_EQ(u.rig.headless.screen.Border(), 8);
  EXPECT_EQ(u.Var(), "the old catalogue\r\n");
  EXPECT_EQ(u.Counters(), "the old counters\r\n");
  EXPECT_EQ(Rig(u.folder.path()).Run("x", session::UpdateFiles), Ended::kReturned);
}

TEST(UpdateFiles, WithChangesWritesVarDatAndReturnsWithoutAKey) {
  UpdateRig u;
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("", session::UpdateFiles), Ended::kReturned);
  EXPECT_FALSE(u.rig.cat.ChangedFlag());
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
  EXPECT_EQ(u.Counters(), "the old counters\r\n");
  ExpectScreen(u.rig, {{6, Centred("Please stand by while files update.")},
                       {9, Centred(" ** DO NOT INTERRUPT! ** ")},
                       {10, Centred(" ** ALL DATA COULD BE LOST! ** ")}});
  const auto& screen = u.rig.headless.screen;
  EXPECT_EQ(screen.RowText(9), std::string(26, ' ') + " ** DO NOT INTERRUPT! ** " + std::string(29, ' '));
  EXPECT_EQ(screen.RowText(10), std::string(23, ' ') + " ** ALL DATA COULD BE LOST! ** " + std::string(26, ' '));
  for (int column : {27, 51}) EXPECT_EQ(screen.AttributeAt(9, column), 0x70);
  for (int column : {24, 54}) EXPECT_EQ(screen.AttributeAt(10, column), 0x70);
  EXPECT_EQ(screen.AttributeAt(10, 55), 0x07);
  EXPECT_EQ(u.rig.headless.screen.AttributeAt(6, 30), 0x07);  // colour scheme off: colours in force
  EXPECT_TRUE(rktest::TemporaryFilesIn(u.folder.path()).empty());
}

// The update screen is on the terminal while the file is written, not only in
// the screen model: it is presented before the save opens its first file.
TEST(UpdateFiles, TheUpdateScreenIsShownBeforeTheSaveBegins) {
  struct ScreenAtFirstOpen : rktest::FaultyFileOps {
    const platform::headless::RecordingDisplay* display = nullptr;
    std::optional<platform::TextScreen> seen;
    int Open(const char* path, int flags, mode_t mode) override {
      if (!seen && !display->frames.empty()) seen = display->frames.back();
      return FaultyFileOps::Open(path, flags, mode);
    }
  };
  UpdateRig u;
  ScreenAtFirstOpen ops;
  ops.display = &u.rig.headless.display;
  u.rig.headless.drive.SetFiles(ops);
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("", session::UpdateFiles), Ended::kReturned);
  ASSERT_TRUE(ops.seen);
  EXPECT_EQ(ops.seen->TrimmedRow(6), Centred("Please stand by while files update."));
  EXPECT_EQ(ops.seen->TrimmedRow(9), Centred(" ** DO NOT INTERRUPT! ** "));
  EXPECT_EQ(ops.seen->TrimmedRow(10), Centred(" ** ALL DATA COULD BE LOST! ** "));
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
}

// A save the history cannot follow still lands, and its screens stay as they
// are; row 25 tells of it, also over the clear of the screen that follows,
// until a key has been read.
TEST(UpdateFiles, AHistoryThatCannotBeKeptIsToldOnRow25UntilTheNextKey) {
  UpdateRig u;
  rktest::WriteFile(u.folder / "HISTORY", "a file where the folder would go");
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("x",
                      [](console::Console& con, core::Catalogue& cat) {
                        session::UpdateFiles(con, cat);
                        con.Cls();  // the control menu comes back at once
                        con.PrintAt(2, 30, " * The Reelkeeper * ");
                        con.ReadKey();
                        con.Cls();
                      }),
            Ended::kReturned);
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
  EXPECT_FALSE(u.rig.cat.ChangedFlag());
  const auto& display = u.rig.headless.display;
  ASSERT_EQ(display.notices.size(), 1u);
  EXPECT_EQ(display.notices[0],
            "Saved, but the pair it replaced was not kept: " + (u.folder / "HISTORY").string() + " is not a folder.");
  // The menu stood with the notice below it, shortened to the row.
  ASSERT_FALSE(display.frames.empty());
  ExpectScreen(display.frames.back(),
               {{2, Blanks(29) + " * The Reelkeeper *"},
                {25, "Saved, but the pair it replaced was not kept: .../HISTORY is not a folder."}});
  EXPECT_EQ(display.frames.back().AttributeAt(25, 1), 0x70);
  // Once the key has been read, the next clear takes it away.
  ExpectScreen(u.rig, {});
}

// The history's own file calls fail as the save's can (a full disk, an I/O
// error): the save lands all the same, row 25 says what was not kept and why,
// and nothing half made is left in HISTORY. The history's calls come before
// the save's own sync: the copy of COUNTERS.DAT makes the second write and
// the first sync, HISTORY's sync is the second.
TEST(UpdateFiles, AHistoryWhoseFileCallsFailIsToldAndTheSaveLands) {
  using Call = rktest::FaultyFileOps::Call;
  struct Case {
    const char* name;
    Call call;
    int nth, error;
    std::string says;
    bool open_history = false;  // HISTORY there already, open to others as earlier versions made it
  } cases[] = {
      {"HISTORY cannot be made", Call::kMkdir, 1, ENOSPC,
       "the pair it replaced was not kept: cannot make @: No space left on device"},
      {"HISTORY cannot be closed to others", Call::kFchmod, 2, EPERM,  // after the temporary file's
       "the pair it replaced was not kept: cannot keep others out of @: Operation not permitted", true},
      {"VAR.DAT cannot be kept", Call::kLink, 1, EIO, "the pair it replaced was not kept: cannot keep "},
      {"COUNTERS.DAT cannot be read", Call::kRead, 1, EIO, "the pair it replaced was not kept: cannot read "},
      {"the copy of COUNTERS.DAT cannot be made", Call::kOpen, 3, EIO,
       "the pair it replaced was not kept: cannot make @/000001_"},
      {"the copy of COUNTERS.DAT finds the disk full", Call::kWrite, 2, ENOSPC,
       "the pair it replaced was not kept: cannot write @/000001_"},
      {"the copy of COUNTERS.DAT cannot be synced", Call::kFsync, 1, EIO,
       "the pair it replaced was not kept: cannot write @/000001_"},
      {"HISTORY cannot be synced", Call::kFsync, 2, EIO,
       "the pair it replaced may not last: @: the folder could not be synced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRig u;
    if (c.open_history) {
      std::filesystem::create_directory(u.folder / "HISTORY");
      std::filesystem::permissions(u.folder / "HISTORY", std::filesystem::perms(0755));
    }
    u.Fail(c.call, c.nth, c.error);
    u.rig.cat.MarkChanged();
    EXPECT_EQ(u.rig.Run("x", session::UpdateFiles), Ended::kReturned);
    EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
    EXPECT_FALSE(u.rig.cat.ChangedFlag());
    const auto& notices = u.rig.headless.display.notices;
    ASSERT_EQ(notices.size(), 1u);
    std::string says = c.says;
    if (std::size_t at = says.find('@'); at != std::string::npos) says.replace(at, 1, (u.folder / "HISTORY").string());
    EXPECT_EQ(notices[0].rfind("Saved, but " + says, 0), 0u) << notices[0];
    bool kept = c.call == Call::kFsync && c.nth == 2;
    EXPECT_EQ(session::ListHistory(u.folder.path()).size(), kept ? 1u : 0u);
    std::size_t files = 0;
    if (std::filesystem::is_directory(u.folder / "HISTORY")) {
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(u.folder / "HISTORY")) ++files;
    }
    EXPECT_EQ(files, kept ? 2u : 0u);  // the entry's two files, or nothing
    EXPECT_EQ(u.ops.OpenDescriptors(), 0);
  }
}

// The exit saves and starts the main menu at once; a notice standing then
// (the history not kept) would go unseen, so the exit waits for a key first.
TEST(ExitToMainMenu, WaitsForAKeyWhileANoticeStands) {
  UpdateRig u;
  rktest::WriteFile(u.folder / "HISTORY", "a file where the folder would go");
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("", session::ExitToMainMenu), Ended::kScriptExhausted);
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
  EXPECT_TRUE(u.rig.headless.starter.started.empty());
  ExpectScreen(
      u.rig.headless.display.frames.back(),
      {{24, rktest::kKeyPrompt}, {25, "Saved, but the pair it replaced was not kept: .../HISTORY is not a folder."}});
  EXPECT_EQ(u.rig.Run("x", [](console::Console& con, core::Catalogue&) { con.ReadKey(); }), Ended::kReturned);
  // Without a notice the exit goes on at once, as before.
  EXPECT_EQ(u.rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
}

TEST(WriteCatalogue, ShowsItsMessagesFromTheCurrentRow) {
  UpdateRig u;
  u.rig.cat.MarkChanged();
  u.rig.Run("", [](console::Console& con, core::Catalogue& cat) {
    con.Cls();
    session::WriteCatalogue(con, cat);
  });
  ExpectScreen(u.rig, {{1, Centred("Please stand by while files update.")},
                       {4, Centred(" ** DO NOT INTERRUPT! ** ")},
                       {5, Centred(" ** ALL DATA COULD BE LOST! ** ")}});
  EXPECT_EQ(u.rig.cat.ChangedFlag(), 0);
}

TEST(UpdateFiles, AFailedSaveSaysWhichFileAndWhyAndKeepsTheChanges) {
  struct Case {
    rktest::FaultyFileOps::Call call;
    int nth, error;
    const char *reason, *doing;
  } cases[] = {
      {rktest::FaultyFileOps::kWrite, 1, ENOSPC, "No space left on device", "writing"},
      // After the kept COUNTERS.DAT's sync and HISTORY's.
      {rktest::FaultyFileOps::kFsync, 3, EIO, "Input/output error", "writing"},
      {rktest::FaultyFileOps::kRename, 1, EACCES, "Permission denied", "putting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    UpdateRig u;
    u.Fail(c.call, c.nth, c.error);
    u.rig.cat.MarkChanged();
    EXPECT_EQ(u.rig.Run("", session::UpdateFiles), Ended::kScriptExhausted);  // waits for a key
    EXPECT_TRUE(u.rig.cat.ChangedFlag());
    EXPECT_EQ(u.Var(), "the old catalogue\r\n");
    ExpectScreen(u.rig, rktest::SaveRefusedRows(6, "VAR.DAT", c.reason, rktest::kChangesKept,
                                                rktest::TemporaryDetail(c.doing, "VAR.DAT")));
  }
}

TEST(ExitToMainMenu, StaysWhenTheChangesCouldNotBeSaved) {
  UpdateRig u;
  u.Fail(rktest::FaultyFileOps::kWrite, 1, ENOSPC);
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("x", session::ExitToMainMenu), Ended::kReturned);
  EXPECT_TRUE(u.rig.headless.starter.started.empty());
  EXPECT_TRUE(u.rig.cat.ChangedFlag());
  u.rig.headless.drive.SetFiles(platform::SystemFileOps());
  EXPECT_EQ(u.rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
}

// After a backup has been read, VAR.DAT and the backup's counter readings only
// belong together in the data folder once both are written there: they are
// replaced as a pair, and whatever fails leaves the old pair.
TEST(ExitToMainMenu, StaysWhenTheRestoredPairCouldNotBeSaved) {
  using Call = rktest::FaultyFileOps::Call;
  const std::string kBothKept = "The old VAR.DAT and COUNTERS.DAT on the disk are unchanged.";
  struct Case {
    const char* name;
    Call call;
    int nth, error;
    std::string file, reason, detail;
  } cases[] = {
      {"VAR.DAT's temporary file", Call::kWrite, 1, ENOSPC, "VAR.DAT", "No space left on device",
       rktest::TemporaryDetail("writing", "VAR.DAT")},
      {"COUNTERS.DAT's temporary file", Call::kWrite, 2, ENOSPC, "COUNTERS.DAT", "No space left on device",
       rktest::TemporaryDetail("writing", "COUNTERS.DAT", 2)},
      {"the record of the update", Call::kWrite, 3, EIO, "VAR.DAT and COUNTERS.DAT", "Input/output error",
       rktest::TemporaryDetail("writing", "VAR.DAT.pair", 3)},
      {"VAR.DAT's rename", Call::kRename, 2, EACCES, "VAR.DAT", "Permission denied",
       rktest::TemporaryDetail("putting", "VAR.DAT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRig u;
    u.Fail(c.call, c.nth, c.error);
    u.rig.cat.MarkChanged();
    u.rig.cat.SetCounterFilePending(1);
    EXPECT_EQ(u.rig.Run("x", session::ExitToMainMenu), Ended::kReturned);
    Rows rows = rktest::SaveRefusedRows(6, c.file, c.reason, kBothKept, c.detail);
    if (c.call == Call::kWrite && c.nth == 3) rows[6] = Centred(" " + c.file + " were not saved: " + c.reason + " ");
    rows[9] = Centred(kBothKept);
    rows[10] = Centred("Your changes and the new counter readings are still here, in memory.");
    ExpectScreen(u.rig, AfterTheKey(rows));
    EXPECT_TRUE(u.rig.headless.starter.started.empty());
    EXPECT_EQ(u.rig.cat.ChangedFlag(), 1);
    EXPECT_EQ(u.Var(), "the old catalogue\r\n");
    EXPECT_EQ(u.Counters(), "the old counters\r\n");
    EXPECT_FALSE(std::filesystem::exists(u.folder / "VAR.DAT.pair"));
    EXPECT_TRUE(rktest::TemporaryFilesIn(u.folder.path()).empty());
    u.rig.headless.drive.SetFiles(platform::SystemFileOps());
    EXPECT_EQ(u.rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
    EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
    EXPECT_EQ(u.Counters(), core::CounterFileText(u.rig.cat));
    EXPECT_EQ(u.rig.cat.CounterFilePending(), 0);
  }
}

// The message says what is in memory alone: after a backup has been read, the
// catalogue and the counter readings read from it.
TEST(ExitToMainMenu, AFailedSaveOfARestoredBackupSaysWhatIsKeptInMemory) {
  UpdateRig u;
  u.Fail(rktest::FaultyFileOps::kWrite, 2, ENOSPC);
  u.rig.cat.MarkChanged();
  u.rig.cat.SetCounterFilePending(1);
  u.rig.cat.SetFromBackup(1);
  EXPECT_EQ(u.rig.Run("x", session::ExitToMainMenu), Ended::kReturned);
  ExpectScreen(u.rig, AfterTheKey({{6, Centred(" COUNTERS.DAT was not saved: No space left on device ")},
                                   {7, Centred(rktest::TemporaryDetail("writing", "COUNTERS.DAT", 2))},
                                   {9, Centred("The old VAR.DAT and COUNTERS.DAT on the disk are unchanged.")},
                                   {10, Centred("The catalogue and counter readings read from the back-up,")},
                                   {11, Centred("with any changes since, are still here, in memory.")},
                                   {12, Centred("Put the problem right, then save again.")},
                                   {24, rktest::kKeyPrompt}}));
  EXPECT_TRUE(u.rig.cat.FromBackup());
  u.rig.headless.drive.SetFiles(platform::SystemFileOps());
  EXPECT_EQ(u.rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
  EXPECT_EQ(u.Counters(), core::CounterFileText(u.rig.cat));
  EXPECT_FALSE(u.rig.cat.FromBackup());
}

// Cut short between the renames, the pair is completed by the next save or start.
TEST(ExitToMainMenu, APairCutShortBetweenItsRenamesIsCompletedLater) {
  UpdateRig u;
  u.Fail(rktest::FaultyFileOps::kRename, 3, EACCES);  // COUNTERS.DAT's, after the record's and VAR.DAT's
  u.rig.cat.MarkChanged();
  u.rig.cat.SetCounterFilePending(1);
  EXPECT_EQ(u.rig.Run("x", session::ExitToMainMenu), Ended::kReturned);
  EXPECT_TRUE(u.rig.Shows("COUNTERS.DAT was not saved: Permission denied")) << u.rig.Screen();
  EXPECT_TRUE(u.rig.Shows("VAR.DAT is new, and COUNTERS.DAT will be put beside it")) << u.rig.Screen();
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
  EXPECT_EQ(u.Counters(), "the old counters\r\n");
  EXPECT_EQ(u.rig.cat.ChangedFlag(), 1);
  EXPECT_EQ(session::ListHistory(u.folder.path()).size(), 1u);
  core::LoadReport finished = session::FinishInterruptedUpdate(u.rig.headless.drive);
  EXPECT_TRUE(finished.ok()) << finished.Text();
  EXPECT_EQ(u.Counters(), core::CounterFileText(u.rig.cat));
  EXPECT_FALSE(std::filesystem::exists(u.folder / "VAR.DAT.pair"));
  // VAR.DAT was replaced, so the pair it replaced stays in the history, before and after the completion.
  std::vector<session::HistoryEntry> kept = session::ListHistory(u.folder.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(rktest::ReadFile(kept[0].File(core::kVarFile)), "the old catalogue\r\n");
  EXPECT_EQ(rktest::ReadFile(kept[0].File(core::kCounterFile)), "the old counters\r\n");
}

// A data file the user has made read-only is not replaced: the save says
// which file and why, and the changes stay unsaved.
TEST(UpdateFiles, AReadOnlyFileIsNotReplaced) {
  for (const char* file : {"VAR.DAT", "COUNTERS.DAT"}) {
    SCOPED_TRACE(file);
    UpdateRig u;
    std::filesystem::permissions(u.folder / file, std::filesystem::perms(0444));
    u.rig.cat.MarkChanged();
    bool counters = std::string(file) == "COUNTERS.DAT";
    if (counters) {
      EXPECT_EQ(u.rig.Run("", [](console::Console& con, core::Catalogue& cat) { session::WriteCounterFile(con, cat); }),
                Ended::kScriptExhausted);
    } else {
      EXPECT_EQ(u.rig.Run("", session::UpdateFiles), Ended::kScriptExhausted);
    }
    ExpectScreen(u.rig, rktest::SaveRefusedRows(6, file, "it is read-only (mode 0444)",
                                                counters ? rktest::kReadingsKept : rktest::kChangesKept));
    EXPECT_EQ(u.rig.cat.ChangedFlag(), 1);
    EXPECT_EQ(u.Var(), "the old catalogue\r\n");
    EXPECT_EQ(u.Counters(), "the old counters\r\n");
    EXPECT_EQ(std::filesystem::status(u.folder / file).permissions(), std::filesystem::perms(0444));
  }
}

TEST(UpdateFiles, AFolderThatCannotBeSyncedIsAWarningAfterTheSave) {
  UpdateRig u;
  // After the kept COUNTERS.DAT's, HISTORY's and the temporary file's.
  u.Fail(rktest::FaultyFileOps::kFsync, 4, EIO);
  u.rig.cat.MarkChanged();
  EXPECT_EQ(u.rig.Run("x", session::UpdateFiles), Ended::kReturned);
  EXPECT_FALSE(u.rig.cat.ChangedFlag());
  EXPECT_EQ(u.Var(), core::VarDatText(u.rig.cat));
  ExpectScreen(u.rig, {{6, Centred("VAR.DAT was saved, but the folder could not be synced: Input/output error.")},
                       {7, Centred("A power cut just now could still undo the save.")}});
}

TEST(WriteCounterFile, WritesTheCountersShowingNothingAndLeavesTheFlag) {
  UpdateRig u;
  u.rig.cat.MarkChanged();
  auto before = u.rig.headless.screen.Version();
  bool saved = false;
  u.rig.Run("", [&](console::Console& con, core::Catalogue& cat) { saved = session::WriteCounterFile(con, cat); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(u.rig.headless.screen.Version(), before);
  EXPECT_TRUE(u.rig.cat.ChangedFlag());
  EXPECT_EQ(u.Counters(), core::CounterFileText(u.rig.cat));
  EXPECT_EQ(u.Var(), "the old catalogue\r\n");
}

TEST(WriteCounterFile, AFailedSaveSaysSoAndKeepsTheOldFile) {
  UpdateRig u;
  // After the history's: the kept VAR.DAT read, its copy written, HISTORY synced.
  u.Fail(rktest::FaultyFileOps::kClose, 4, EIO);
  bool saved = true;
  EXPECT_EQ(u.rig.Run("x",
                      [&](console::Console& con, core::Catalogue& cat) {
                        con.Locate(10, 1);
                        con.ShowReverse("Please stand by.");
                        saved = session::WriteCounterFile(con, cat);
                      }),
            Ended::kReturned);
  EXPECT_FALSE(saved);
  EXPECT_EQ(u.Counters(), "the old counters\r\n");
  ExpectScreen(u.rig,
               AfterTheKey(rktest::SaveRefusedRows(6, "COUNTERS.DAT", "Input/output error", rktest::kReadingsKept,
                                                   rktest::TemporaryDetail("writing", "COUNTERS.DAT"))));
  EXPECT_EQ(u.ops.OpenDescriptors(), 0);
}

}  // namespace
