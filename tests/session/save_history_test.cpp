// The history of saves: entry names and their order whatever the clock says,
// the pair kept as two files side by side by a save that lands and nothing by
// one that does not, entries of the earlier kind (a folder each) beside them,
// what interrupted saves left, twenty kept, the syncs, HISTORY kept to its
// owner, and the HISTORY folders and entries that are not the user's to use.
#include "session/save_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>

#include "core/data_files.h"
#include "platform/model/number_text.h"
#include "session/load_catalogue.h"
#include "session/update_files.h"
#include "tests/core/data_fixture.h"
#include "tests/support/child.h"
#include "tests/support/faulty_files.h"

namespace {

namespace fs = std::filesystem;
using rktest::ReadFile;
using rktest::WriteFile;

// The local time zone for the life of the object.
class LocalTime {
 public:
  explicit LocalTime(const char* zone) {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~LocalTime() {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// 2026-12-23 18:17:05 UTC.
constexpr std::time_t kWhen = 1798049825;
constexpr std::time_t kYear = 365 * 24 * 3600;

// The names of the listed entries, newest first.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const session::HistoryEntry& entry : session::ListHistory(folder))
    names.push_back(session::HistoryName(entry.stamp));
  return names;
}

// The two files of an entry of the present kind, as HISTORY holds them.
std::vector<std::string> KeptFiles(const std::string& name) { return {name + ".COUNTERS.DAT", name + ".VAR.DAT"}; }

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::vector<std::string> InHistory(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder / "HISTORY")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HistoryName, EntriesAreNamedByTheirNumberAndTheTimeInUtcAndShownInLocalTime) {
  LocalTime zone("EST5");
  EXPECT_EQ(session::HistoryName(session::StampOf(kWhen, 42)), "000042_2026-12-23_18-17-05Z");
  EXPECT_EQ(session::HistoryName(session::StampOf(kWhen, 1234567)), "1234567_2026-12-23_18-17-05Z");
  EXPECT_EQ(session::ShownTime(session::StampOf(kWhen, 42)), "2026-12-23 13:17:05");
  // The earlier naming was in local time already.
  EXPECT_EQ(session::ShownTime(*session::ParseHistoryName("2026-12-23_18-17-05-2")), "2026-12-23 18:17:05 (2)");
}

TEST(HistoryName, OnlyTheNamesOfEntriesAreTakenForThem) {
  struct Case {
    const char* name;
    bool entry;
    long long number;
    int sequence;
  } cases[] = {
      {"000042_2026-12-23_18-17-05Z", true, 42, 1},
      {"1234567_2026-12-23_18-17-05Z", true, 1234567, 1},
      {"000000_2026-12-23_18-17-05Z", false, 0, 0},
      {"00042_2026-12-23_18-17-05Z", false, 0, 0},
      {"000042_2026-12-23_18-17-05", false, 0, 0},
      {"000042_2026-12-23_18-17-05Zx", false, 0, 0},
      {"00004x_2026-12-23_18-17-05Z", false, 0, 0},
      {"._000042_2026-12-23_18-17-05Z.partial", false, 0, 0},
      // The earlier naming, which existing histories hold.
      {"2026-12-23_18-17-05", true, 0, 1},
      {"2026-12-23_18-17-05-2", true, 0, 2},
      {"2026-12-23_18-17-05-12", true, 0, 12},
      {"2026-12-23_18-17-05-1", false, 0, 0},
      {"2026-12-23_18-17-05-02", false, 0, 0},
      {"2026-12-23_18-17-05-", false, 0, 0},
      {"2026-12-23_18-17-05x", false, 0, 0},
      {"2026-12-23 18-17-05", false, 0, 0},
      {"2026-12-23_18-17", false, 0, 0},
      {"notes.txt", false, 0, 0},
      {"2026-1a-23_18-17-05", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<session::HistoryStamp> stamp = session::ParseHistoryName(c.name);
    EXPECT_EQ(stamp.has_value(), c.entry) << c.name;
    if (stamp) {
      EXPECT_EQ(stamp->number, c.number) << c.name;
      EXPECT_EQ(stamp->sequence, c.sequence) << c.name;
      EXPECT_EQ(session::HistoryName(*stamp), c.name);
    }
  }
}

// Entries of both kinds in one HISTORY: files side by side and, as earlier
// versions made them, folders.
TEST(ListHistory, NewestFirstByNumberWhateverTheTimesThenTheEarlierNamingAndOtherThingsLeftOut) {
  rktest::TempFolder folder;
  const fs::path history = folder / "HISTORY";
  for (const char* name :
       {"000003_2025-01-01_00-00-00Z", "000002_2030-06-01_12-00-00Z", "000010_2024-01-01_00-00-00Z",
        "2026-12-23_18-17-05", "2026-12-23_18-17-05-9", "2026-12-23_18-17-05-10", "2025-01-01_00-00-00", "notes",
        "._000011_2027-01-01_00-00-00Z.partial", "000013_2027-01-01_00-00-00Z.VAR.DAT"}) {
    fs::create_directories(history / name);
  }
  for (const char* name : {"000004_2029-01-01_00-00-00Z", "000012_2023-01-01_00-00-00Z"}) {
    for (const std::string& file : KeptFiles(name)) WriteFile(history / file, "kept\r\n");
  }
  WriteFile(history / "000005_2029-01-01_00-00-00Z.VAR.DAT", "an entry of VAR.DAT alone\r\n");
  WriteFile(history / "000014_2027-01-01_00-00-00Z", "a file, not an entry");
  WriteFile(history / "000015_2027-01-01_00-00-00Z.NOTES.DAT", "not a kept file");
  WriteFile(history / "000016_2027-01-01_00-00-0Z.VAR.DAT", "no entry's name");
  WriteFile(history / ".VAR.DAT", "no name at all");
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{
                "000012_2023-01-01_00-00-00Z", "000010_2024-01-01_00-00-00Z", "000005_2029-01-01_00-00-00Z",
                "000004_2029-01-01_00-00-00Z", "000003_2025-01-01_00-00-00Z", "000002_2030-06-01_12-00-00Z",
                "2026-12-23_18-17-05-10", "2026-12-23_18-17-05-9", "2026-12-23_18-17-05", "2025-01-01_00-00-00"}));
  std::vector<session::HistoryEntry> entries = session::ListHistory(folder.path());
  EXPECT_EQ(entries[0].File(core::kVarFile), history / "000012_2023-01-01_00-00-00Z.VAR.DAT");
  EXPECT_EQ(entries[0].Place(), (history / "000012_2023-01-01_00-00-00Z.*").string());
  EXPECT_EQ(entries[5].File(core::kCounterFile), history / "000002_2030-06-01_12-00-00Z" / "COUNTERS.DAT");
  EXPECT_EQ(entries[5].Place(), (history / "000002_2030-06-01_12-00-00Z").string());
  EXPECT_TRUE(session::ListHistory(folder / "nowhere").empty());
}

struct HistoryFolder {
  rktest::TempFolder folder;
  platform::Drive drive{folder.path(), folder.path()};
  HistoryFolder() {
    WriteFile(folder / "VAR.DAT", "the old catalogue\r\n");
    WriteFile(folder / "COUNTERS.DAT", "the old counters\r\n");
  }
  // A save of VAR.DAT as UPDATE files makes it, at the time given.
  session::HistoryOutcome Save(const std::string& bytes, std::time_t when) {
    session::HistoryOutcome outcome;
    platform::SaveResult saved = session::SaveKeepingHistory(drive, core::kVarFile, bytes, outcome, when);
    EXPECT_TRUE(saved.ok) << saved.error;
    return outcome;
  }
};

// The entry is two files in HISTORY itself, no folder of its own.
TEST(SaveKeepingHistory, TheReplacedPairIsKeptByteForByteOnceTheSaveHasLanded) {
  HistoryFolder h;
  session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
  EXPECT_EQ(outcome.warning, "");
  ASSERT_TRUE(outcome.entry);
  const fs::path history = h.folder / "HISTORY";
  const session::HistoryEntry& entry = *outcome.entry;
  EXPECT_EQ(entry.stamp.number, 1);
  EXPECT_EQ(entry.File(core::kVarFile), history / "000001_2026-12-23_18-17-05Z.VAR.DAT");
  EXPECT_EQ(entry.File(core::kCounterFile), history / "000001_2026-12-23_18-17-05Z.COUNTERS.DAT");
  EXPECT_EQ(ReadFile(entry.File(core::kVarFile)), "the old catalogue\r\n");
  EXPECT_EQ(ReadFile(entry.File(core::kCounterFile)), "the old counters\r\n");
  EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
  // An editor writing into a current file in place cannot change the history.
  EXPECT_FALSE(fs::equivalent(entry.File(core::kVarFile), h.folder / "VAR.DAT"));
  EXPECT_FALSE(fs::equivalent(entry.File(core::kCounterFile), h.folder / "COUNTERS.DAT"));
  // Both files and nothing else: no folder, nothing half made.
  EXPECT_EQ(InHistory(h.folder.path()), KeptFiles("000001_2026-12-23_18-17-05Z"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.File(core::kVarFile))));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.File(core::kCounterFile))));
  EXPECT_EQ(Names(h.folder.path()), std::vector<std::string>{"000001_2026-12-23_18-17-05Z"});
}

// Saves cut short at each of the steps that can fail: the new file's write,
// its sync (the second: HISTORY's comes first) and its rename. Whatever fails
// before the rename leaves no entry, nothing half made, and the twenty listed
// before as they were (the oldest beyond them may have gone).
TEST(SaveKeepingHistory, ASaveThatDoesNotLandLeavesNoEntryAndTheTwentyAsTheyWere) {
  using Call = rktest::FaultyFileOps::Call;
  // The save's own rename fails, whatever renames the history makes first.
  struct FailingRenameInPlace : rktest::FaultyFileOps {
    fs::path target;
    int Rename(const char* from, const char* to) override {
      if (fs::path(to) != target) return FaultyFileOps::Rename(from, to);
      errno = EIO;
      return -1;
    }
  };
  struct Case {
    Call call;
    int nth;  // 0: the rename that puts the new file in place
  } cases[] = {{Call::kWrite, 1}, {Call::kFsync, 2}, {Call::kRename, 0}};
  for (int saves : {1, 21, 22}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << saves << " saves before, call " << c.call << " #" << c.nth << " failing");
      HistoryFolder h;
      for (int save = 1; save <= saves; ++save) h.Save("save " + std::to_string(save) + "\r\n", kWhen + save);
      const std::vector<std::string> listed = Names(h.folder.path());
      std::vector<std::string> held;
      for (const session::HistoryEntry& entry : session::ListHistory(h.folder.path()))
        held.push_back(ReadFile(entry.File(core::kVarFile)));
      std::vector<std::string> before = InHistory(h.folder.path());
      FailingRenameInPlace ops;
      ops.target = c.nth == 0 ? h.folder / "VAR.DAT" : fs::path();
      if (c.nth > 0) ops.FailAt(c.call, c.nth, EIO);
      h.drive.SetFiles(ops);
      session::HistoryOutcome outcome;
      EXPECT_FALSE(session::SaveKeepingHistory(h.drive, core::kVarFile, "not saved\r\n", outcome, kWhen + 600).ok);
      EXPECT_FALSE(outcome.entry);
      EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "save " + std::to_string(saves) + "\r\n");
      EXPECT_EQ(Names(h.folder.path()), listed);
      std::vector<std::string> still;
      for (const session::HistoryEntry& entry : session::ListHistory(h.folder.path()))
        still.push_back(ReadFile(entry.File(core::kVarFile)));
      EXPECT_EQ(still, held);
      // Nothing of the new entry: what is there is what was, less at most the
      // oldest beyond the twenty (whose room may wait for the next save).
      std::vector<std::string> after = InHistory(h.folder.path());
      std::erase(after, "._spare");
      EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()));
      EXPECT_GE(after.size(), 2 * std::min<std::size_t>(listed.size(), 20));
    }
  }
}

// A clock set back, daylight saving's end, another TZ or a clock that ran fast:
// the entry just made is the newest, holds the pair just replaced, and stays.
TEST(SaveKeepingHistory, TheEntryJustMadeIsTheNewestAndStaysWhateverTheClockSays) {
  for (std::time_t back : {std::time_t{3600}, kYear}) {
    SCOPED_TRACE(back);
    HistoryFolder h;
    for (int save = 1; save <= 20; ++save) h.Save("save " + std::to_string(save) + "\r\n", kWhen + 60 * save);
    session::HistoryOutcome outcome = h.Save("after the clock went back\r\n", kWhen - back);
    EXPECT_EQ(outcome.warning, "");
    std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
    ASSERT_EQ(entries.size(), 20u);
    ASSERT_TRUE(outcome.entry);
    EXPECT_EQ(entries.front().File(core::kVarFile), outcome.entry->File(core::kVarFile));
    EXPECT_EQ(entries.front().stamp.number, 21);
    EXPECT_EQ(ReadFile(entries.front().File(core::kVarFile)), "save 20\r\n");
    // The oldest, the old catalogue, is no longer listed.
    EXPECT_EQ(ReadFile(entries.back().File(core::kVarFile)), "save 1\r\n");
  }
}

// Folders of earlier versions, numbered and of the earlier naming, beside the
// entries saves make now: listed, restored and pruned as the oldest, and the
// numbering goes on from the highest.
TEST(SaveKeepingHistory, EntriesOfTheEarlierKindAreReadAndPrunedAsTheOldestAndNumberingGoesOn) {
  LocalTime zone("UTC");
  HistoryFolder h;
  const fs::path history = h.folder / "HISTORY";
  for (int i = 0; i < 18; ++i) {
    fs::path old = history / ("2030-01-01_00-00-" + platform::TwoDigitText(i));
    fs::create_directories(old);
    WriteFile(old / "VAR.DAT", "old " + std::to_string(i) + "\r\n");
    WriteFile(old / "COUNTERS.DAT", "the old counters\r\n");
    fs::permissions(old, fs::perms(0700));
  }
  const fs::path numbered = history / "000007_2026-12-01_00-00-00Z";
  fs::create_directories(numbered);
  WriteFile(numbered / "VAR.DAT", "numbered\r\n");
  WriteFile(numbered / "COUNTERS.DAT", "the old counters\r\n");
  fs::permissions(numbered, fs::perms(0700));
  EXPECT_EQ(h.Save("one\r\n", kWhen).entry->stamp.number, 8);
  EXPECT_EQ(h.Save("two\r\n", kWhen).entry->stamp.number, 9);
  std::vector<std::string> names = Names(h.folder.path());
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[0], "000009_2026-12-23_18-17-05Z");
  EXPECT_EQ(names[1], "000008_2026-12-23_18-17-05Z");
  EXPECT_EQ(names[2], "000007_2026-12-01_00-00-00Z");
  EXPECT_EQ(names[3], "2030-01-01_00-00-17");
  EXPECT_EQ(names[19], "2030-01-01_00-00-01");  // 00 is the twenty-first: still there, not listed
  EXPECT_TRUE(fs::is_directory(history / "2030-01-01_00-00-00"));
  // A folder entry reads as it did.
  std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
  EXPECT_EQ(ReadFile(entries[2].File(core::kVarFile)), "numbered\r\n");
  EXPECT_EQ(ReadFile(entries[19].File(core::kVarFile)), "old 1\r\n");

  // The next save removes the twenty-first, folder and all, and nothing more.
  EXPECT_EQ(h.Save("three\r\n", kWhen + 1).entry->stamp.number, 10);
  EXPECT_FALSE(fs::exists(history / "2030-01-01_00-00-00"));
  EXPECT_TRUE(fs::is_directory(history / "2030-01-01_00-00-01"));
  names = Names(h.folder.path());
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[0], "000010_2026-12-23_18-17-06Z");
  EXPECT_EQ(names[19], "2030-01-01_00-00-02");
  EXPECT_EQ(ReadFile(session::ListHistory(h.folder.path())[0].File(core::kVarFile)), "two\r\n");
}

TEST(SaveKeepingHistory, NothingIsKeptForABackupDiskOrWhereThereIsNoCatalogueYet) {
  HistoryFolder h;
  fs::create_directories(h.folder / "BACKUP");
  h.drive.SetCurrentFolder(h.folder / "BACKUP");
  WriteFile(h.folder / "BACKUP" / "VAR.DAT", "a backup\r\n");
  h.Save("the new backup\r\n", kWhen);
  EXPECT_FALSE(fs::exists(h.folder / "HISTORY"));
  EXPECT_FALSE(fs::exists(h.folder / "BACKUP" / "HISTORY"));

  rktest::TempFolder empty;
  platform::Drive drive(empty.path(), empty.path());
  session::HistoryOutcome outcome;
  EXPECT_TRUE(session::SavePairKeepingHistory(drive, "v\r\n", "c\r\n", outcome, kWhen).result.ok);
  EXPECT_FALSE(fs::exists(empty / "HISTORY"));
  EXPECT_EQ(outcome.warning, "");
}

TEST(SaveKeepingHistory, FilesSpelledOtherwiseAreKeptUnderTheirOwnNames) {
  rktest::TempFolder folder;
  WriteFile(folder / "var.dat", "lower case\r\n");
  WriteFile(folder / "Counters.Dat", "mixed case\r\n");
  platform::Drive drive(folder.path(), folder.path());
  session::HistoryOutcome outcome;
  ASSERT_TRUE(session::SavePairKeepingHistory(drive, "v\r\n", "c\r\n", outcome, kWhen).result.ok);
  EXPECT_EQ(outcome.warning, "");
  ASSERT_TRUE(outcome.entry);
  EXPECT_EQ(outcome.entry->File(core::kVarFile).filename(), "000001_2026-12-23_18-17-05Z.VAR.DAT");
  EXPECT_EQ(ReadFile(outcome.entry->File(core::kVarFile)), "lower case\r\n");
  EXPECT_EQ(ReadFile(outcome.entry->File(core::kCounterFile)), "mixed case\r\n");
}

// Twenty listed; the disk holds one more, the oldest, until the next save
// removes it before it lands.
TEST(SaveKeepingHistory, TwentyOfTwentyFiveAreKeptAndTheUsersOwnFilesStay) {
  HistoryFolder h;
  fs::create_directories(h.folder / "HISTORY");
  WriteFile(h.folder / "HISTORY" / "README", "the user's own\r\n");
  auto on_disk = [&] { return (InHistory(h.folder.path()).size() - 1) / 2; };  // README aside
  for (int save = 1; save <= 25; ++save) {
    h.Save("save " + std::to_string(save) + "\r\n", kWhen + 60 * save);
    EXPECT_EQ(on_disk(), std::min<std::size_t>(save, 21)) << save;
    EXPECT_EQ(session::ListHistory(h.folder.path()).size(), std::min<std::size_t>(save, 20)) << save;
  }
  std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(ReadFile(entries.front().File(core::kVarFile)), "save 24\r\n");  // what the last save replaced
  EXPECT_EQ(ReadFile(entries.back().File(core::kVarFile)), "save 5\r\n");
  // The twenty-first on the disk is the one before, which the next save removes.
  const fs::path history = h.folder / "HISTORY";
  EXPECT_EQ(ReadFile(history / (session::HistoryName(session::StampOf(kWhen + 60 * 5, 5)) + ".VAR.DAT")), "save 4\r\n");
  EXPECT_FALSE(fs::exists(history / (session::HistoryName(session::StampOf(kWhen + 60 * 4, 4)) + ".VAR.DAT")));
  EXPECT_FALSE(fs::exists(history / (session::HistoryName(session::StampOf(kWhen + 60 * 4, 4)) + ".COUNTERS.DAT")));
  EXPECT_EQ(ReadFile(history / "README"), "the user's own\r\n");
}

// Each file call of a save, with the folder it is about.
struct CallLog : rktest::FaultyFileOps {
  std::vector<std::string> calls;
  std::map<int, std::string> folders;
  int Open(const char* path, int flags, mode_t mode) override {
    int fd = FaultyFileOps::Open(path, flags, mode);
    if (fd >= 0 && (flags & O_DIRECTORY)) folders[fd] = fs::path(path).filename();
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    calls.push_back("write");
    return FaultyFileOps::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    calls.push_back(folders.count(fd) ? "sync " + folders[fd] : "sync file");
    return FaultyFileOps::Fsync(fd);
  }
  int Rename(const char* from, const char* to) override {
    calls.push_back("rename to " + fs::path(to).parent_path().filename().string());
    return FaultyFileOps::Rename(from, to);
  }
  int StartWriteback(int fd) override {
    calls.push_back("start writing file");
    return FaultyFileOps::StartWriteback(fd);
  }
  int Close(int fd) override {
    folders.erase(fd);
    return FaultyFileOps::Close(fd);
  }
};

// The entry is made and HISTORY synced while the disk takes the new file's
// bytes, all before the save's own sync and rename: the entry lasts once the
// save has landed, and a save that does not land has cost nothing. A
// COUNTERS.DAT unchanged since the newest entry is a second name for that
// entry's copy, not copied and synced again: three syncs in all.
TEST(SaveKeepingHistory, TheEntryIsSyncedBeforeTheSaveLandsAndAnUnchangedFileIsNotCopiedAgain) {
  HistoryFolder h;
  CallLog log;
  h.drive.SetFiles(log);
  h.Save("first\r\n", kWhen);
  const std::string data = h.folder.path().filename();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"write", "start writing file", "write", "sync file", "sync HISTORY",
                                                 "sync file", "rename to " + data, "sync " + data}));
  log.calls.clear();
  session::HistoryOutcome second = h.Save("second\r\n", kWhen + 1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"write", "start writing file", "sync HISTORY", "sync file",
                                                 "rename to " + data, "sync " + data}));
  ASSERT_TRUE(second.entry);
  const fs::path history = h.folder / "HISTORY";
  EXPECT_TRUE(
      fs::equivalent(second.entry->File(core::kCounterFile), history / "000001_2026-12-23_18-17-05Z.COUNTERS.DAT"));
  EXPECT_EQ(ReadFile(second.entry->File(core::kVarFile)), "first\r\n");
  // Changed since: copied, and the copy synced before HISTORY.
  WriteFile(h.folder / "COUNTERS.DAT", "new counters\r\n");
  log.calls.clear();
  session::HistoryOutcome third = h.Save("third\r\n", kWhen + 2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"write", "start writing file", "write", "sync file", "sync HISTORY",
                                                 "sync file", "rename to " + data, "sync " + data}));
  ASSERT_TRUE(third.entry);
  EXPECT_EQ(ReadFile(third.entry->File(core::kCounterFile)), "new counters\r\n");
  EXPECT_FALSE(fs::equivalent(third.entry->File(core::kCounterFile), h.folder / "COUNTERS.DAT"));
}

// A save killed before it landed leaves an entry that still holds the file it
// was about to replace (the same file, not a copy): it is not listed, and the
// next start removes it; the save numbers on as if it had never been. One
// killed once its pair update lasts (the record written, the renames still
// to come) counts once the start has completed the update.
TEST(FinishInterruptedHistory, AnEntryOfASaveKilledBeforeItLandedIsNotListedAndGoes) {
  struct Case {
    const char* name;
    std::function<void(platform::Drive&)> save;
    int rename;        // the rename the kill comes at
    const char* held;  // the data file the entry still holds, or nullptr once the save lasts
  } cases[] = {
      {"VAR.DAT",
       [](platform::Drive& d) {
         session::HistoryOutcome o;
         session::SaveKeepingHistory(d, core::kVarFile, "second\r\n", o, kWhen + 60);
       },
       1, core::kVarFile},
      {"COUNTERS.DAT",
       [](platform::Drive& d) {
         session::HistoryOutcome o;
         session::SaveKeepingHistory(d, core::kCounterFile, "new counters\r\n", o, kWhen + 60);
       },
       1, core::kCounterFile},
      {"the pair, before its record lasts",
       [](platform::Drive& d) {
         session::HistoryOutcome o;
         session::SavePairKeepingHistory(d, "second\r\n", "new counters\r\n", o, kWhen + 60);
       },
       1, core::kVarFile},
      {"the pair, once its record lasts",
       [](platform::Drive& d) {
         session::HistoryOutcome o;
         session::SavePairKeepingHistory(d, "second\r\n", "new counters\r\n", o, kWhen + 60);
       },
       2, nullptr},
  };
  const std::string first = "000001_2026-12-23_18-17-05Z", killed = "000002_2026-12-23_18-18-05Z";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryFolder h;
    h.Save("first\r\n", kWhen);
    const fs::path history = h.folder / "HISTORY";
    EXPECT_EQ(rktest::RunInChild(std::chrono::seconds(20),
                                 [&] {
                                   rktest::KilledAtRename ops(c.rename);
                                   h.drive.SetFiles(ops);
                                   c.save(h.drive);
                                   return std::string("the save was not killed");
                                 }),
              "");
    std::vector<std::string> both = KeptFiles(first);
    for (const std::string& file : KeptFiles(killed)) both.push_back(file);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(InHistory(h.folder.path()), both);
    if (c.held) {
      EXPECT_TRUE(fs::equivalent(history / (killed + "." + c.held), h.folder / c.held));
      EXPECT_EQ(Names(h.folder.path()), std::vector<std::string>{first});
      EXPECT_EQ(session::FinishInterruptedHistory(h.drive), "");
      EXPECT_EQ(InHistory(h.folder.path()), KeptFiles(first));
      EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "first\r\n");
      EXPECT_EQ(ReadFile(h.folder / "COUNTERS.DAT"), "the old counters\r\n");
      EXPECT_EQ(ReadFile(history / (first + ".VAR.DAT")), "the old catalogue\r\n");
      // The next save takes the number the killed one would have had.
      session::HistoryOutcome next = h.Save("third\r\n", kWhen + 120);
      ASSERT_TRUE(next.entry);
      EXPECT_EQ(next.entry->stamp.number, 2);
      EXPECT_EQ(ReadFile(next.entry->File(core::kVarFile)), "first\r\n");
      EXPECT_EQ(ReadFile(next.entry->File(core::kCounterFile)), "the old counters\r\n");
    } else {
      // Until the start completes the update, VAR.DAT is still the old one, which the entry holds.
      EXPECT_EQ(Names(h.folder.path()), std::vector<std::string>{first});
      EXPECT_TRUE(session::FinishInterruptedUpdate(h.drive).ok());
      EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "second\r\n");
      EXPECT_EQ(Names(h.folder.path()), (std::vector<std::string>{killed, first}));
      EXPECT_EQ(InHistory(h.folder.path()), both);
      EXPECT_EQ(ReadFile(history / (killed + ".VAR.DAT")), "first\r\n");
      EXPECT_EQ(ReadFile(history / (killed + ".COUNTERS.DAT")), "the old counters\r\n");
    }
  }
}

// What saves of earlier versions left, killed at any point, is put right
// before the history is next used: an entry whose save landed takes its
// place, one whose save never landed (it still holds the current file
// itself) goes.
TEST(FinishInterruptedHistory, APartialFolderOfALandedSaveTakesItsPlaceAndOneThatNeverLandedGoes) {
  HistoryFolder h;
  h.Save("first\r\n", kWhen);
  const fs::path history = h.folder / "HISTORY";
  // Killed between the save's rename and the entry's.
  fs::path landed = history / "._000002_2026-12-23_18-18-05Z.partial";
  fs::create_directories(landed);
  fs::create_hard_link(h.folder / "VAR.DAT", landed / "VAR.DAT");
  WriteFile(landed / "COUNTERS.DAT", "the old counters\r\n");
  WriteFile(h.folder / "VAR.DAT.new", "second\r\n");
  fs::rename(h.folder / "VAR.DAT.new", h.folder / "VAR.DAT");
  // Killed before its save renamed anything, and an entry that an earlier
  // version made before a save that then never landed.
  fs::path never = history / "._000003_2026-12-23_18-19-05Z.partial";
  fs::create_directories(never);
  fs::create_hard_link(h.folder / "VAR.DAT", never / "VAR.DAT");
  fs::path earlier = history / "2026-12-23_18-20-05";
  fs::create_directories(earlier);
  fs::create_hard_link(h.folder / "VAR.DAT", earlier / "VAR.DAT");
  WriteFile(earlier / "COUNTERS.DAT", "the old counters\r\n");

  EXPECT_EQ(Names(h.folder.path()), (std::vector<std::string>{"000001_2026-12-23_18-17-05Z"}));
  EXPECT_EQ(session::FinishInterruptedHistory(h.drive), "");
  std::vector<std::string> left = KeptFiles("000001_2026-12-23_18-17-05Z");
  left.push_back("000002_2026-12-23_18-18-05Z");
  EXPECT_EQ(InHistory(h.folder.path()), left);
  EXPECT_EQ(ReadFile(history / "000002_2026-12-23_18-18-05Z" / "VAR.DAT"), "first\r\n");
  EXPECT_EQ(Names(h.folder.path()),
            (std::vector<std::string>{"000002_2026-12-23_18-18-05Z", "000001_2026-12-23_18-17-05Z"}));
  // The next save numbers on from there.
  session::HistoryOutcome next = h.Save("third\r\n", kWhen + 300);
  ASSERT_TRUE(next.entry);
  EXPECT_EQ(session::HistoryName(next.entry->stamp), "000003_2026-12-23_18-22-05Z");
}

// An entry as earlier versions made it: both files, in the umask's modes.
void OldEntry(const fs::path& entry) {
  fs::create_directories(entry);
  WriteFile(entry / "VAR.DAT", "old\r\n");
  WriteFile(entry / "COUNTERS.DAT", "old\r\n");
}

// A HISTORY that is not the user's own folder is not used: the save lands,
// the reason is told, and nothing in it is touched.
TEST(SaveKeepingHistory, AHistoryThatIsNotTheUsersOwnFolderIsNotUsedAndTheReasonIsTold) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string says;
    bool needs_root;
  } cases[] = {
      {"a file", [](const fs::path& h) { WriteFile(h, "a file where the folder would be"); }, "@ is not a folder",
       false},
      {"a link",
       [](const fs::path& h) {
         fs::create_directories(h.parent_path() / "elsewhere");
         fs::create_directory_symlink(h.parent_path() / "elsewhere", h);
       },
       "@ is a symbolic link (the history is kept only in a folder of your own that no one else may write)", false},
      {"writable by others",
       [](const fs::path& h) {
         fs::create_directories(h);
         fs::permissions(h, fs::perms(0777));
       },
       "@ may be written by others (mode 0777) (the history is kept only in a folder of your own that no one else "
       "may write; chmod -R go-w @ makes it so)",
       false},
      // What earlier versions made under a umask of 002, once HISTORY itself is mended.
      {"holding an entry that others may write",
       [](const fs::path& h) {
         OldEntry(h / "2026-12-22_10-00-00");
         fs::permissions(h / "2026-12-22_10-00-00", fs::perms(0775));
       },
       "@/2026-12-22_10-00-00 may be written by others (mode 0775) (the history is kept only in a folder of your "
       "own that no one else may write; chmod -R go-w @ makes it so)",
       false},
      {"holding a kept file that others may write in an entry they may enter",
       [](const fs::path& h) {
         OldEntry(h / "2026-12-22_10-00-00");
         fs::permissions(h / "2026-12-22_10-00-00", fs::perms(0755));
         fs::permissions(h / "2026-12-22_10-00-00" / "COUNTERS.DAT", fs::perms(0664));
       },
       "@/2026-12-22_10-00-00/COUNTERS.DAT may be written by others (mode 0664) (the history is kept only in a "
       "folder of your own that no one else may write; chmod -R go-w @ makes it so)",
       false},
      // Kept files side by side that others may write, in a HISTORY they may enter.
      {"holding a kept file side by side that others may write, where they may enter",
       [](const fs::path& h) {
         fs::create_directories(h);
         fs::permissions(h, fs::perms(0755));
         for (const std::string& file : KeptFiles("000001_2026-12-22_10-00-00Z")) WriteFile(h / file, "old\r\n");
         fs::permissions(h / "000001_2026-12-22_10-00-00Z.COUNTERS.DAT", fs::perms(0664));
       },
       "@/000001_2026-12-22_10-00-00Z.COUNTERS.DAT may be written by others (mode 0664) (the history is kept only in "
       "a folder of your own that no one else may write; chmod -R go-w @ makes it so)",
       false},
      {"another user's",
       [](const fs::path& h) {
         fs::create_directories(h);
         ASSERT_EQ(::chown(h.c_str(), rktest::kOutsider, rktest::kOutsider), 0);
       },
       "@ belongs to 4003 (the history is kept only in a folder of your own that no one else may write)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && ::geteuid() != 0) continue;
    HistoryFolder h;
    const fs::path history = h.folder / "HISTORY";
    c.make(history);
    session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
    std::string says = c.says;
    for (std::size_t at; (at = says.find('@')) != std::string::npos;) says.replace(at, 1, history.string());
    auto listed = [&] { return fs::is_directory(history) ? InHistory(h.folder.path()) : std::vector<std::string>{}; };
    const std::vector<std::string> before = listed();
    EXPECT_EQ(outcome.warning, "the pair it replaced was not kept: " + says);
    EXPECT_FALSE(outcome.entry);
    EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
    EXPECT_TRUE(session::ListHistory(h.folder.path()).empty());
    EXPECT_EQ(listed(), before);
  }
}

// The umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// A kept file is the data file it was, in its modes, which may let a group
// write it: HISTORY is made for its owner alone whatever the umask, and one
// of the user's own that lets others in (as earlier versions made it) is
// closed to them at the next save, its other bits kept. The history of a
// group-writable catalogue is then listed, restorable and refused by nothing.
TEST(SaveKeepingHistory, HistoryIsForItsOwnerAloneAndOneThatLetsOthersInIsClosedAtTheNextSave) {
  Umask open_to_all(0);
  struct Case {
    int before;  // HISTORY's mode before the save; -1: none yet
    int after;
  } cases[] = {{-1, 0700}, {0755, 0700}, {0750, 0700}, {0711, 0700}, {02755, 02700}, {0700, 0700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.before);
    HistoryFolder h;
    const fs::path history = h.folder / "HISTORY";
    if (c.before >= 0) {
      fs::create_directory(history);
      ASSERT_EQ(::chmod(history.c_str(), static_cast<mode_t>(c.before)), 0);
      OldEntry(history / "2026-12-22_10-00-00");
      fs::permissions(history / "2026-12-22_10-00-00", fs::perms(0700));
      for (const char* file : {"VAR.DAT", "COUNTERS.DAT"})
        fs::permissions(history / "2026-12-22_10-00-00" / file, fs::perms(0644));
    }
    for (const char* file : {"VAR.DAT", "COUNTERS.DAT"}) fs::permissions(h.folder / file, fs::perms(0664));
    session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
    EXPECT_EQ(outcome.warning, "");
    ASSERT_TRUE(outcome.entry);
    EXPECT_EQ(ModeOf(history), static_cast<mode_t>(c.after));
    EXPECT_EQ(ModeOf(outcome.entry->File(core::kVarFile)), 0664u);  // the replaced file itself
    EXPECT_EQ(session::HistoryRefusal(h.folder.path(), platform::SystemFileOps()), "");
    EXPECT_EQ(session::ListHistory(h.folder.path()).size(), c.before >= 0 ? 2u : 1u);
    h.Save("newer\r\n", kWhen + 60);
    EXPECT_EQ(ModeOf(history), static_cast<mode_t>(c.after));
    EXPECT_EQ(session::ListHistory(h.folder.path()).size(), c.before >= 0 ? 3u : 2u);
    // Which is what keeps the history usable: opened to others again, it is refused.
    fs::permissions(history, fs::perms(0755));
    EXPECT_NE(session::HistoryRefusal(h.folder.path(), platform::SystemFileOps()).find(" may be written by others"),
              std::string::npos);
  }
}

// A folder's name is outside text: its control codes reach the terminal only
// in caret form, in the notice as in the error output.
TEST(SaveKeepingHistory, AFolderNameIsToldWithItsControlCodesInCaretForm) {
  rktest::TempFolder top;
  const fs::path folder = top / "a\x1b[2Jb";
  fs::create_directory(folder);
  WriteFile(folder / "VAR.DAT", "the old catalogue\r\n");
  WriteFile(folder / "COUNTERS.DAT", "the old counters\r\n");
  WriteFile(folder / "HISTORY", "a file where the folder would be");
  platform::Drive drive{folder, folder};
  session::HistoryOutcome outcome;
  platform::SaveResult saved = session::SaveKeepingHistory(drive, core::kVarFile, "new\r\n", outcome, kWhen);
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(outcome.warning,
            "the pair it replaced was not kept: " + (top / "a^[[2Jb" / "HISTORY").string() + " is not a folder");
}

// A HISTORY that someone else makes between the save's look and its own
// making of the folder (in a folder open to all) is held to the same rule:
// nothing goes into it, and the save does not claim that the pair was kept.
TEST(SaveKeepingHistory, AHistoryMadeBySomeoneElseWhileTheSaveMakesItsOwnIsNotUsed) {
  struct Neighbour : rktest::FaultyFileOps {
    fs::path history;
    int Mkdir(const char* path, mode_t mode) override {
      if (path == history.string()) {
        fs::create_directory(history);
        fs::permissions(history, fs::perms(0777));
      }
      return FaultyFileOps::Mkdir(path, mode);
    }
  } neighbour;
  HistoryFolder h;
  neighbour.history = h.folder / "HISTORY";
  h.drive.SetFiles(neighbour);
  session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
  EXPECT_EQ(outcome.warning, "the pair it replaced was not kept: " + neighbour.history.string() +
                                 " may be written by others (mode 0777) (the history is kept only in a folder of your "
                                 "own that no one else may write; chmod -R go-w " +
                                 neighbour.history.string() + " makes it so)");
  EXPECT_FALSE(outcome.entry);
  EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
  EXPECT_TRUE(fs::is_empty(neighbour.history));
}

// In the user's own HISTORY, an entry that someone else made (in a folder
// that others could write to before) is neither listed nor pruned: twenty
// future-dated ones push out nothing of the user's.
TEST(SaveKeepingHistory, EntriesOfAnotherUserAreNeitherListedNorPruned) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's entries needs root; CI runs this as root";
  HistoryFolder h;
  h.Save("first\r\n", kWhen);
  // Folders as earlier versions made them, and files side by side.
  for (int i = 0; i < 20; ++i) {
    const std::string name = "9000" + platform::TwoDigitText(i) + "_2099-01-01_00-00-00Z";
    std::vector<fs::path> planted;
    if (i % 2 == 0) {
      planted = {h.folder / "HISTORY" / name};
      fs::create_directories(planted[0]);
      WriteFile(planted[0] / "VAR.DAT", "his catalogue\r\n");
    } else {
      for (const std::string& file : KeptFiles(name)) {
        planted.push_back(h.folder / "HISTORY" / file);
        WriteFile(planted.back(), "his catalogue\r\n");
      }
    }
    for (const fs::path& path : planted) ASSERT_EQ(::chown(path.c_str(), rktest::kOutsider, rktest::kOutsider), 0);
  }
  const std::size_t before = InHistory(h.folder.path()).size();
  for (int save = 2; save <= 3; ++save) h.Save("save " + std::to_string(save) + "\r\n", kWhen + 60 * (save - 1));
  EXPECT_EQ(Names(h.folder.path()),
            (std::vector<std::string>{"000003_2026-12-23_18-19-05Z", "000002_2026-12-23_18-18-05Z",
                                      "000001_2026-12-23_18-17-05Z"}));
  EXPECT_EQ(InHistory(h.folder.path()).size(), before + 4);
}

// The data file a save leaves as it is goes into the entry as a copy; when it
// is a symbolic link of another user's (root saving in a user's folder where
// COUNTERS.DAT leads to a file of root's), nothing is copied through it.
TEST(SaveKeepingHistory, NothingIsCopiedThroughAnotherUsersLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's needs root; CI runs this as root";
  HistoryFolder h;
  rktest::TempFolder away;
  WriteFile(away / "secret", "root's own\r\n");
  fs::permissions(away / "secret", fs::perms(0600));
  fs::remove(h.folder / "COUNTERS.DAT");
  fs::create_symlink(away / "secret", h.folder / "COUNTERS.DAT");
  ASSERT_EQ(::lchown((h.folder / "COUNTERS.DAT").c_str(), rktest::kOutsider, rktest::kOutsider), 0);
  session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
  EXPECT_EQ(outcome.warning, "the pair it replaced was not kept: the symbolic link " +
                                 (h.folder / "COUNTERS.DAT").string() + " belongs to 4003");
  EXPECT_TRUE(fs::is_empty(h.folder / "HISTORY"));
}

TEST(UpdateFiles, KeepsThePairItReplaces) {
  HistoryFolder h;
  rktest::Rig rig(h.folder.path());
  rig.cat = datatest::SampleCatalogue();
  for (int save = 1; save <= 25; ++save) {
    rig.cat.SetCurrentDate("01/" + platform::TwoDigitText(save) + "/87");
    rig.cat.MarkChanged();
    ASSERT_EQ(rig.Run("", session::UpdateFiles), rktest::Ended::kReturned) << rig.Screen();
  }
  std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
  ASSERT_EQ(entries.size(), 20u);
  rig.cat.SetCurrentDate("01/24/87");
  EXPECT_EQ(ReadFile(entries[0].File(core::kVarFile)), core::VarDatText(rig.cat));
  EXPECT_EQ(ReadFile(entries[0].File(core::kCounterFile)), "the old counters\r\n");
  rig.cat.SetCurrentDate("01/05/87");
  EXPECT_EQ(ReadFile(entries[19].File(core::kVarFile)), core::VarDatText(rig.cat));
  for (const session::HistoryEntry& entry : entries) {
    EXPECT_FALSE(fs::equivalent(entry.File(core::kVarFile), h.folder / "VAR.DAT"));
    EXPECT_FALSE(fs::equivalent(entry.File(core::kCounterFile), h.folder / "COUNTERS.DAT"));
  }
}

}  // namespace

namespace {

// In a folder a group shares, each member's save leaves VAR.DAT the saver's
// own. The next save by another member keeps that file as a copy of its own:
// a second name for it would be a kept file of someone else's, which is no
// part of anyone's history, so the entry would be neither listed nor pruned,
// and the next save would take its number again.
TEST(SaveKeepingHistory, AFileOfAnotherMembersIsKeptAsACopyOfTheSaversOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as members of a group needs root; CI runs this as root";
  rktest::TempFolder top;
  fs::permissions(top.path(), fs::perms(0755));
  const fs::path folder = top / "shared";
  fs::create_directory(folder);
  WriteFile(folder / "VAR.DAT", "the owner's catalogue\r\n");
  WriteFile(folder / "COUNTERS.DAT", "the owner's counters\r\n");
  for (const fs::path& path : {folder, folder / "VAR.DAT", folder / "COUNTERS.DAT"}) {
    ASSERT_EQ(::chown(path.c_str(), rktest::kOwner, rktest::kSharedGroup), 0);
    fs::permissions(path, fs::perms(path == folder ? 0770 : 0660));
  }
  // The member's saves from..to, and what went other than as it should.
  auto saves = [&](int from, int to) {
    return rktest::AsUser(rktest::kMember, {rktest::kSharedGroup}, [&] {
      platform::Drive drive(folder, folder);
      std::string out;
      for (int save = from; save <= to; ++save) {
        session::HistoryOutcome outcome;
        platform::SaveResult saved =
            session::SaveKeepingHistory(drive, save == 2 ? core::kCounterFile : core::kVarFile,
                                        "save " + std::to_string(save) + "\r\n", outcome, kWhen + save);
        if (!saved.ok || !outcome.warning.empty() || !outcome.entry || outcome.entry->stamp.number != save)
          out += "save " + std::to_string(save) + ": " + saved.error + outcome.warning + "\n";
      }
      const std::size_t listed = session::ListHistory(folder).size();
      if (listed != std::min<std::size_t>(to, 20)) out += "listed " + std::to_string(listed) + "\n";
      return out;
    });
  };
  EXPECT_EQ(saves(1, 2), "");
  const fs::path history = folder / "HISTORY";
  // The owner's pair, kept by the member's first two saves as copies of the member's own.
  for (const char* file : {"000001_2026-12-23_18-17-06Z.VAR.DAT", "000002_2026-12-23_18-17-07Z.COUNTERS.DAT"}) {
    struct stat st {};
    ASSERT_EQ(::lstat((history / file).c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_uid, rktest::kMember) << file;
  }
  EXPECT_EQ(ReadFile(history / "000001_2026-12-23_18-17-06Z.VAR.DAT"), "the owner's catalogue\r\n");
  EXPECT_EQ(ReadFile(history / "000002_2026-12-23_18-17-07Z.COUNTERS.DAT"), "the owner's counters\r\n");
  EXPECT_FALSE(fs::equivalent(history / "000001_2026-12-23_18-17-06Z.VAR.DAT", folder / "VAR.DAT"));
  // Twenty-two saves: the first goes at the twenty-second, as any oldest does.
  EXPECT_EQ(saves(3, 22), "");
  EXPECT_FALSE(fs::exists(history / "000001_2026-12-23_18-17-06Z.VAR.DAT"));
  EXPECT_TRUE(fs::exists(history / "000002_2026-12-23_18-17-07Z.COUNTERS.DAT"));
}

}  // namespace
