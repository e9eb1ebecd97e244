// The history of saves: entry names and their order whatever the clock says,
// the pair kept by a save that lands and nothing by one that does not, what
// interrupted saves left, twenty kept, the syncs, and the HISTORY folders and
// entries that are not the user's to use.
#include "session/save_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "core/data_files.h"
#include "platform/model/number_text.h"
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

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const session::HistoryEntry& entry : session::ListHistory(folder))
    names.push_back(entry.folder.filename().string());
  return names;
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

TEST(ListHistory, NewestFirstByNumberWhateverTheTimesThenTheEarlierNamingAndOtherThingsLeftOut) {
  rktest::TempFolder folder;
  for (const char* name : {"000003_2025-01-01_00-00-00Z", "000002_2030-06-01_12-00-00Z", "000010_2024-01-01_00-00-00Z",
                           "2026-12-23_18-17-05", "2026-12-23_18-17-05-9", "2026-12-23_18-17-05-10",
                           "2025-01-01_00-00-00", "notes", "._000011_2027-01-01_00-00-00Z.partial"}) {
    fs::create_directories(folder / "HISTORY" / name);
  }
  WriteFile(folder / "HISTORY" / "000012_2027-01-01_00-00-00Z", "a file, not an entry");
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"000010_2024-01-01_00-00-00Z", "000003_2025-01-01_00-00-00Z",
                                      "000002_2030-06-01_12-00-00Z", "2026-12-23_18-17-05-10", "2026-12-23_18-17-05-9",
                                      "2026-12-23_18-17-05", "2025-01-01_00-00-00"}));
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

TEST(SaveKeepingHistory, TheReplacedPairIsKeptByteForByteOnceTheSaveHasLanded) {
  HistoryFolder h;
  session::HistoryOutcome outcome = h.Save("the new catalogue\r\n", kWhen);
  EXPECT_EQ(outcome.warning, "");
  fs::path entry = h.folder / "HISTORY" / "000001_2026-12-23_18-17-05Z";
  EXPECT_EQ(outcome.entry, entry);
  EXPECT_EQ(ReadFile(entry / "VAR.DAT"), "the old catalogue\r\n");
  EXPECT_EQ(ReadFile(entry / "COUNTERS.DAT"), "the old counters\r\n");
  EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
  // An editor writing into a current file in place cannot change the history.
  EXPECT_FALSE(fs::equivalent(entry / "VAR.DAT", h.folder / "VAR.DAT"));
  EXPECT_FALSE(fs::equivalent(entry / "COUNTERS.DAT", h.folder / "COUNTERS.DAT"));
  EXPECT_EQ(InHistory(h.folder.path()), std::vector<std::string>{entry.filename()});  // nothing half made left
}

// Saves cut short at each of the steps that can fail: whatever fails before
// the rename leaves no entry, and nothing half made.
TEST(SaveKeepingHistory, ASaveThatDoesNotLandLeavesNoEntry) {
  using Call = rktest::FaultyFileOps::Call;
  for (Call call : {Call::kWrite, Call::kFsync, Call::kRename}) {
    SCOPED_TRACE(call);
    HistoryFolder h;
    h.Save("first\r\n", kWhen);
    rktest::FaultyFileOps ops;
    ops.FailAt(call, 1, EIO);
    h.drive.SetFiles(ops);
    session::HistoryOutcome outcome;
    EXPECT_FALSE(session::SaveKeepingHistory(h.drive, core::kVarFile, "second\r\n", outcome, kWhen + 60).ok);
    EXPECT_EQ(InHistory(h.folder.path()), std::vector<std::string>{"000001_2026-12-23_18-17-05Z"});
    EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "first\r\n");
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
    EXPECT_EQ(entries.front().folder, outcome.entry);
    EXPECT_EQ(entries.front().stamp.number, 21);
    EXPECT_EQ(ReadFile(entries.front().folder / "VAR.DAT"), "save 20\r\n");
    EXPECT_EQ(ReadFile(entries.back().folder / "VAR.DAT"), "save 1\r\n");  // the oldest, the old catalogue, went
  }
}

TEST(SaveKeepingHistory, AnEarlierNamingIsReadAndPrunedAsTheOldestAndNumberingGoesOn) {
  LocalTime zone("UTC");
  HistoryFolder h;
  for (int i = 0; i < 19; ++i) {
    fs::path old = h.folder / "HISTORY" / ("2030-01-01_00-00-" + platform::TwoDigitText(i));
    fs::create_directories(old);
    WriteFile(old / "VAR.DAT", "old " + std::to_string(i) + "\r\n");
    WriteFile(old / "COUNTERS.DAT", "the old counters\r\n");
  }
  h.Save("one\r\n", kWhen);
  h.Save("two\r\n", kWhen);
  std::vector<std::string> names = Names(h.folder.path());
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[0], "000002_2026-12-23_18-17-05Z");
  EXPECT_EQ(names[1], "000001_2026-12-23_18-17-05Z");
  EXPECT_EQ(names[2], "2030-01-01_00-00-18");
  EXPECT_EQ(names[19], "2030-01-01_00-00-01");  // 00 went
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
  EXPECT_EQ(ReadFile(outcome.entry / "VAR.DAT"), "lower case\r\n");
  EXPECT_EQ(ReadFile(outcome.entry / "COUNTERS.DAT"), "mixed case\r\n");
}

TEST(SaveKeepingHistory, TwentyOfTwentyFiveAreKeptAndTheUsersOwnFilesStay) {
  HistoryFolder h;
  fs::create_directories(h.folder / "HISTORY");
  WriteFile(h.folder / "HISTORY" / "README", "the user's own\r\n");
  for (int save = 1; save <= 25; ++save) h.Save("save " + std::to_string(save) + "\r\n", kWhen + 60 * save);
  std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(ReadFile(entries.front().folder / "VAR.DAT"), "save 24\r\n");  // what the last save replaced
  EXPECT_EQ(ReadFile(entries.back().folder / "VAR.DAT"), "save 5\r\n");
  EXPECT_EQ(ReadFile(h.folder / "HISTORY" / "README"), "the user's own\r\n");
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
  int Close(int fd) override {
    folders.erase(fd);
    return FaultyFileOps::Close(fd);
  }
};

// The entry lasts once the save returns: HISTORY is synced after the rename
// into it. Both renames come before the folders' syncs, so that the disk can
// make them together, and a COUNTERS.DAT unchanged since the newest entry is
// a second name for that entry's copy, not copied and synced again.
TEST(SaveKeepingHistory, TheEntryIsSyncedOnceItHasItsPlaceAndAnUnchangedFileIsNotCopiedAgain) {
  HistoryFolder h;
  CallLog log;
  h.drive.SetFiles(log);
  h.Save("first\r\n", kWhen);
  const std::string data = h.folder.path().filename();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"write", "sync file", "write", "sync file", "rename to " + data,
                                                 "rename to HISTORY", "sync " + data,
                                                 "sync 000001_2026-12-23_18-17-05Z", "sync HISTORY"}));
  log.calls.clear();
  session::HistoryOutcome second = h.Save("second\r\n", kWhen + 1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"write", "sync file", "rename to " + data, "rename to HISTORY",
                                                 "sync " + data, "sync 000002_2026-12-23_18-17-06Z", "sync HISTORY"}));
  EXPECT_TRUE(fs::equivalent(second.entry / "COUNTERS.DAT",
                             h.folder / "HISTORY" / "000001_2026-12-23_18-17-05Z" / "COUNTERS.DAT"));
  EXPECT_EQ(ReadFile(second.entry / "VAR.DAT"), "first\r\n");
  // Changed since: copied.
  WriteFile(h.folder / "COUNTERS.DAT", "new counters\r\n");
  session::HistoryOutcome third = h.Save("third\r\n", kWhen + 2);
  EXPECT_EQ(ReadFile(third.entry / "COUNTERS.DAT"), "new counters\r\n");
  EXPECT_FALSE(fs::equivalent(third.entry / "COUNTERS.DAT", h.folder / "COUNTERS.DAT"));
}

// What a save killed at any point leaves is put right before the history is
// next used: an entry whose save landed takes its place, one whose save never
// landed (it still holds the current file itself) goes.
TEST(FinishInterruptedHistory, APartialEntryOfALandedSaveTakesItsPlaceAndOneThatNeverLandedGoes) {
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
  EXPECT_EQ(InHistory(h.folder.path()),
            (std::vector<std::string>{"000001_2026-12-23_18-17-05Z", "000002_2026-12-23_18-18-05Z"}));
  EXPECT_EQ(ReadFile(history / "000002_2026-12-23_18-18-05Z" / "VAR.DAT"), "first\r\n");
  // The next save numbers on from there.
  EXPECT_EQ(h.Save("third\r\n", kWhen + 300).entry.filename(), "000003_2026-12-23_18-22-05Z");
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
    EXPECT_TRUE(outcome.entry.empty());
    EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
    EXPECT_TRUE(session::ListHistory(h.folder.path()).empty());
    EXPECT_EQ(listed(), before);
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
  EXPECT_TRUE(outcome.entry.empty());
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
  for (int i = 0; i < 20; ++i) {
    fs::path planted = h.folder / "HISTORY" / ("9000" + platform::TwoDigitText(i) + "_2099-01-01_00-00-00Z");
    fs::create_directories(planted);
    WriteFile(planted / "VAR.DAT", "his catalogue\r\n");
    ASSERT_EQ(::chown(planted.c_str(), rktest::kOutsider, rktest::kOutsider), 0);
  }
  session::HistoryOutcome second = h.Save("second\r\n", kWhen + 60);
  EXPECT_EQ(second.entry.filename(), "000002_2026-12-23_18-18-05Z");
  EXPECT_EQ(Names(h.folder.path()),
            (std::vector<std::string>{"000002_2026-12-23_18-18-05Z", "000001_2026-12-23_18-17-05Z"}));
  EXPECT_EQ(InHistory(h.folder.path()).size(), 22u);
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
  EXPECT_EQ(ReadFile(entries[0].folder / "VAR.DAT"), core::VarDatText(rig.cat));
  EXPECT_EQ(ReadFile(entries[0].folder / "COUNTERS.DAT"), "the old counters\r\n");
  rig.cat.SetCurrentDate("01/05/87");
  EXPECT_EQ(ReadFile(entries[19].folder / "VAR.DAT"), core::VarDatText(rig.cat));
  for (const session::HistoryEntry& entry : entries) {
    EXPECT_FALSE(fs::equivalent(entry.folder / "VAR.DAT", h.folder / "VAR.DAT"));
    EXPECT_FALSE(fs::equivalent(entry.folder / "COUNTERS.DAT", h.folder / "COUNTERS.DAT"));
  }
}

}  // namespace
