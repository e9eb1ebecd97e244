// The history where the data files are not all the user's own (a folder
// shared by a group), entries cut short while they are removed, and what the
// history says of the links it will not follow.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "core/data_files.h"
#include "session/save_history.h"
#include "tests/support/child.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using rktest::ReadFile;
using rktest::WriteFile;

// 2026-12-23 18:17:05 UTC.
constexpr std::time_t kWhen = 1798049825;

std::vector<std::string> InHistory(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder / "HISTORY", ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Listed(const fs::path& folder) {
  std::vector<std::string> names;
  for (const session::HistoryEntry& entry : session::ListHistory(folder))
    names.push_back(session::HistoryName(entry.stamp));
  return names;
}

std::vector<std::string> KeptFiles(const std::string& name) { return {name + ".COUNTERS.DAT", name + ".VAR.DAT"}; }

// A data folder of the user's own with both data files.
struct DataFolder {
  DataFolder() {
    WriteFile(folder / "VAR.DAT", "the catalogue\r\n");
    WriteFile(folder / "COUNTERS.DAT", "the counters\r\n");
  }
  rktest::TempFolder folder;
  platform::Drive drive{folder.path(), folder.path()};
};

// A data folder of the group, the owner's, where another member made both
// data files (mode 0660), as a member's save leaves them.
struct SharedFolder {
  SharedFolder() {
    EXPECT_EQ(::chown(folder.path().c_str(), rktest::kOwner, rktest::kSharedGroup), 0);
    fs::permissions(folder.path(), fs::perms(02770));
    for (const char* name : {core::kVarFile, core::kCounterFile}) {
      WriteFile(folder / name, std::string("the member's ") + name + "\r\n");
      EXPECT_EQ(::chown((folder / name).c_str(), rktest::kMember, rktest::kSharedGroup), 0);
      fs::permissions(folder / name, fs::perms(0660));
    }
  }
  rktest::TempFolder folder;
  platform::Drive drive{folder.path(), folder.path()};
};

// A save of the owner's killed before it lands leaves the member's file held
// beside the copy: the entry does not count and the next start removes it.
// One killed once it has landed, before it let go of the file, counts, and
// the start lets go of the file.
TEST(HistoryOfASharedFolder, AnEntryHoldingAnotherMembersFileCountsOnlyOnceItsSaveHasLanded) {
  if (!rktest::CanActAsOthers()) GTEST_SKIP() << "acting as other users needs root; CI runs this as root";
  // Killed at the save's rename, or at the data folder's sync just after it.
  struct KilledAt : rktest::FaultyFileOps {
    bool at_rename = true;
    bool renamed = false;
    int Rename(const char* from, const char* to) override {
      if (at_rename) ::_exit(0);
      renamed = true;
      return FaultyFileOps::Rename(from, to);
    }
    int Fsync(int fd) override {
      if (renamed) ::_exit(0);
      return FaultyFileOps::Fsync(fd);
    }
  };
  const std::string name = "000001_2026-12-23_18-17-05Z";
  for (bool at_rename : {true, false}) {
    SCOPED_TRACE(at_rename ? "killed at the rename" : "killed once it had landed");
    SharedFolder shared;
    std::string said = rktest::AsUser(rktest::kOwner, {rktest::kSharedGroup}, [&]() -> std::string {
      KilledAt ops;
      ops.at_rename = at_rename;
      shared.drive.SetFiles(ops);
      session::HistoryOutcome outcome;
      session::SaveKeepingHistory(shared.drive, core::kVarFile, "the owner's\r\n", outcome, kWhen);
      return "the save was not killed";
    });
    EXPECT_EQ(said, "");
    std::vector<std::string> made = KeptFiles(name);
    made.push_back(name + ".VAR.DAT.held");
    std::sort(made.begin(), made.end());
    EXPECT_EQ(InHistory(shared.folder.path()), made);
    said = rktest::AsUser(rktest::kOwner, {rktest::kSharedGroup}, [&] {
      std::string listed;
      for (const std::string& entry : Listed(shared.folder.path())) listed += entry + " ";
      return listed + "| " + session::FinishInterruptedHistory(shared.drive);
    });
    EXPECT_EQ(said, at_rename ? "| " : name + " | ");
    EXPECT_EQ(InHistory(shared.folder.path()), at_rename ? std::vector<std::string>{} : KeptFiles(name));
    EXPECT_EQ(ReadFile(shared.folder / "VAR.DAT"), at_rename ? "the member's VAR.DAT\r\n" : "the owner's\r\n");
    if (!at_rename) {
      EXPECT_EQ(ReadFile(shared.folder / "HISTORY" / (name + ".VAR.DAT")), "the member's VAR.DAT\r\n");
    }
  }
}

// An entry whose save never landed, cut short while it is removed (as the
// save gives up, or as the next start puts right what it left): what is left
// still holds the current file, and does not count.
TEST(HistoryRemoval, AnUnlandedEntryCutShortWhileItGoesStillDoesNotCount) {
  // Killed once it has removed the first file of HISTORY, before the second.
  struct KilledAtRemoval : rktest::FaultyFileOps {
    int removed = 0;
    int Unlink(const char* path) override {
      if (std::string_view(path).find("/HISTORY/") != std::string_view::npos && ++removed == 2) ::_exit(0);
      return FaultyFileOps::Unlink(path);
    }
  };
  struct Case {
    const char* name;
    const char* saved;  // the data file the save replaces
    bool at_start;      // removed by the start, not by the save that gives up
  } cases[] = {
      {"VAR.DAT, by the save", core::kVarFile, false},
      {"COUNTERS.DAT, by the save", core::kCounterFile, false},
      {"VAR.DAT, by the start", core::kVarFile, true},
      {"COUNTERS.DAT, by the start", core::kCounterFile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder data;
    const rktest::TempFolder& folder = data.folder;
    platform::Drive& drive = data.drive;
    if (c.at_start) {
      // What a save killed before it landed leaves: the file it replaces held, the other copied.
      const fs::path history = folder / "HISTORY";
      fs::create_directory(history);
      fs::permissions(history, fs::perms(0700));
      const std::string entry = "000001_2026-12-23_18-17-05Z.";
      for (const char* name : {core::kVarFile, core::kCounterFile}) {
        if (std::string_view(name) == c.saved)
          fs::create_hard_link(folder / name, history / (entry + name));
        else
          fs::copy_file(folder / name, history / (entry + name));
      }
    }
    EXPECT_EQ(rktest::RunInChild(std::chrono::seconds(20),
                                 [&] {
                                   KilledAtRemoval ops;
                                   ops.FailAt(rktest::FaultyFileOps::kRename, 1, EIO);
                                   drive.SetFiles(ops);
                                   if (c.at_start) return session::FinishInterruptedHistory(drive) + "not killed";
                                   session::HistoryOutcome outcome;
                                   session::SaveKeepingHistory(drive, c.saved, "new\r\n", outcome, kWhen);
                                   return std::string("not killed");
                                 }),
              "");
    EXPECT_EQ(InHistory(folder.path()).size(), 1u);
    EXPECT_EQ(Listed(folder.path()), std::vector<std::string>{});
    EXPECT_EQ(session::FinishInterruptedHistory(drive), "");
    EXPECT_EQ(InHistory(folder.path()), std::vector<std::string>{});
  }
}

// A data file reached through a link the history will not follow is named in
// the warning with its control codes in caret form, as every name from outside.
TEST(HistoryWarnings, ALinkThatLeadsOutOfTheFolderIsNamedWithItsControlCodesShown) {
  rktest::TempFolder folder, outside;
  const fs::path data = folder / "data", away = outside / "away\x1b[2J";
  fs::create_directories(data);
  fs::create_directories(away);
  WriteFile(data / "VAR.DAT", "the catalogue\r\n");
  WriteFile(away / "COUNTERS.DAT", "the counters\r\n");
  fs::create_symlink(away / "COUNTERS.DAT", data / "COUNTERS.DAT");
  platform::Drive drive(data, data);
  session::HistoryOutcome outcome;
  ASSERT_TRUE(session::SaveKeepingHistory(drive, core::kVarFile, "new\r\n", outcome, kWhen).ok);
  EXPECT_EQ(outcome.warning.find('\x1b'), std::string::npos) << outcome.warning;
  EXPECT_NE(outcome.warning.find("away^[[2J"), std::string::npos) << outcome.warning;
}

// A HISTORY whose names cannot be read is not taken for an empty one: the
// save would number its entry 1 again, below the entries already there.
TEST(HistoryScan, AHistoryThatCannotBeReadIsNotTakenForAnEmptyOne) {
  DataFolder data;
  const rktest::TempFolder& folder = data.folder;
  platform::Drive& drive = data.drive;
  session::HistoryOutcome outcome;
  ASSERT_TRUE(session::SaveKeepingHistory(drive, core::kVarFile, "second\r\n", outcome, kWhen).ok);
  rktest::FaultyFileOps ops;
  ops.FailAt(rktest::FaultyFileOps::kListFolder, 1, EIO);
  drive.SetFiles(ops);
  ASSERT_TRUE(session::SaveKeepingHistory(drive, core::kVarFile, "third\r\n", outcome, kWhen + 60).ok);
  EXPECT_EQ(outcome.warning,
            "the pair it replaced was not kept: cannot read " + (folder / "HISTORY").string() + ": Input/output error");
  EXPECT_FALSE(outcome.entry);
  EXPECT_EQ(InHistory(folder.path()), KeptFiles("000001_2026-12-23_18-17-05Z"));
  EXPECT_EQ(ReadFile(folder / "VAR.DAT"), "third\r\n");
}

// A record of a pair update that another user put in the folder (the start
// leaves it alone) says nothing of the user's own saves: an entry of a save of
// COUNTERS.DAT killed before it landed does not count for it. The user's own
// record, which then goes under another name, still does: an entry of a pair
// update waiting to be completed counts.
TEST(HistoryAndAPendingPair, OnlyARecordOfTheUsersOwnLetsAnEntryHoldingCountersDatCount) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's record needs root; CI runs this as root";
  struct KilledAtRename : rktest::FaultyFileOps {
    int nth = 1;
    int seen = 0;
    int Rename(const char* from, const char* to) override {
      if (++seen == nth) ::_exit(0);
      return FaultyFileOps::Rename(from, to);
    }
  };
  struct Case {
    const char* name;
    bool pair;   // the pair saved, or COUNTERS.DAT alone
    int rename;  // the rename the kill comes at
    std::size_t listed;
  } cases[] = {
      {"COUNTERS.DAT, killed before it landed", false, 1, 0},
      {"the pair, killed before COUNTERS.DAT was put in place", true, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder data;
    const rktest::TempFolder& folder = data.folder;
    platform::Drive& drive = data.drive;
    WriteFile(folder / "VAR.DAT.pair", "his\n");
    ASSERT_EQ(::chown((folder / "VAR.DAT.pair").c_str(), rktest::kOutsider, rktest::kOutsider), 0);
    EXPECT_EQ(rktest::RunInChild(
                  std::chrono::seconds(20),
                  [&] {
                    KilledAtRename ops;
                    ops.nth = c.rename;
                    drive.SetFiles(ops);
                    session::HistoryOutcome outcome;
                    if (c.pair)
                      session::SavePairKeepingHistory(drive, "new\r\n", "new counters\r\n", outcome, kWhen);
                    else
                      session::SaveKeepingHistory(drive, core::kCounterFile, "new counters\r\n", outcome, kWhen);
                    return std::string("the save was not killed");
                  }),
              "");
    EXPECT_EQ(InHistory(folder.path()), KeptFiles("000001_2026-12-23_18-17-05Z"));
    EXPECT_EQ(session::ListHistory(folder.path()).size(), c.listed);
    EXPECT_EQ(ReadFile(folder / "VAR.DAT"), c.pair ? "new\r\n" : "the catalogue\r\n");
  }
}

// Root saving in a user's folder where no HISTORY is yet leaves it for the
// user to make: a HISTORY of root's would refuse every save of hers.
TEST(HistoryOfAnotherUsersFolder, RootLeavesHistoryForTheFolderOwnerToMake) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root; CI runs this as root";
  DataFolder data;
  ASSERT_EQ(::chown(data.folder.path().c_str(), rktest::kOwner, rktest::kOwner), 0);
  session::HistoryOutcome outcome;
  ASSERT_TRUE(session::SaveKeepingHistory(data.drive, core::kVarFile, "root's\r\n", outcome, kWhen).ok);
  EXPECT_EQ(outcome.warning, "the pair it replaced was not kept: " + (data.folder / "HISTORY").string() +
                                 " is left for 4001, whose folder it is, to make");
  EXPECT_FALSE(fs::exists(data.folder / "HISTORY"));
  EXPECT_EQ(ReadFile(data.folder / "VAR.DAT"), "root's\r\n");
}

// An entry that an earlier version was making when its save was cut short
// takes its place at the next start, and the oldest beyond twenty go then.
TEST(FinishInterruptedHistory, AnEarlierPartialEntryThatTakesItsPlacePushesOutTheOldest) {
  DataFolder data;
  for (int i = 0; i < 20; ++i) {
    session::HistoryOutcome outcome;
    ASSERT_TRUE(session::SaveKeepingHistory(data.drive, core::kVarFile, "save " + std::to_string(i) + "\r\n", outcome,
                                            kWhen + i)
                    .ok);
  }
  // 21 on the disk now; the start brings them back to twenty.
  EXPECT_EQ(session::FinishInterruptedHistory(data.drive), "");
  ASSERT_EQ(InHistory(data.folder.path()).size(), 40u);
  const fs::path partial = data.folder / "HISTORY" / "._000021_2026-12-23_18-20-05Z.partial";
  fs::create_directories(partial);
  WriteFile(partial / "VAR.DAT", "an earlier version's\r\n");
  WriteFile(partial / "COUNTERS.DAT", "the counters\r\n");
  EXPECT_EQ(session::FinishInterruptedHistory(data.drive), "");
  const std::vector<std::string> listed = Listed(data.folder.path());
  ASSERT_EQ(listed.size(), 20u);
  EXPECT_EQ(listed.front(), "000021_2026-12-23_18-20-05Z");
  // Twenty counting entries on the disk: the folder and nineteen pairs of files.
  EXPECT_EQ(InHistory(data.folder.path()).size(), 1u + 19u * 2u);
}

// The oldest pair's VAR.DAT, once it goes, is the room the next save writes
// its new file into: the spare waits in HISTORY, is taken, and is made again.
TEST(HistorySpare, TheOldestPairsRoomTakesTheNextSavesNewFile) {
  DataFolder data;
  auto save = [&](int n) {
    session::HistoryOutcome outcome;
    ASSERT_TRUE(session::SaveKeepingHistory(data.drive, core::kVarFile, "save " + std::to_string(n) + "\r\n", outcome,
                                            kWhen + n)
                    .ok);
    EXPECT_EQ(outcome.warning, "");
  };
  for (int n = 1; n <= 21; ++n) save(n);
  const fs::path spare = data.folder / "HISTORY" / "._spare";
  EXPECT_FALSE(fs::exists(spare));  // twenty-one kept, none let go yet
  save(22);
  struct stat room {};
  ASSERT_EQ(::lstat(spare.c_str(), &room), 0);
  EXPECT_EQ(ReadFile(spare), "the catalogue\r\n");  // what the first save replaced
  save(23);
  struct stat now {};
  ASSERT_EQ(::stat((data.folder / "VAR.DAT").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, room.st_ino);
  EXPECT_EQ(ReadFile(data.folder / "VAR.DAT"), "save 23\r\n");
  EXPECT_EQ(ReadFile(spare), "save 1\r\n");
  const std::vector<std::string> listed = Listed(data.folder.path());
  ASSERT_EQ(listed.size(), 20u);
  for (const session::HistoryEntry& entry : session::ListHistory(data.folder.path()))
    EXPECT_EQ(ReadFile(entry.File(core::kVarFile)).substr(0, 5), "save ");
  // Twenty-one pairs and the spare; the start leaves the spare for the next save.
  EXPECT_EQ(InHistory(data.folder.path()).size(), 21u * 2u + 1u);
  EXPECT_EQ(session::FinishInterruptedHistory(data.drive), "");
  EXPECT_TRUE(fs::exists(spare));
}

}  // namespace
