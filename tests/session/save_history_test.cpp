// The history of saves: entry names, the listing newest first, the copy before
// a save (and its removal when the save fails), and twenty kept over 25 saves.
#include "session/save_history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "core/data_files.h"
#include "platform/model/number_text.h"
#include "session/update_files.h"
#include "tests/core/data_fixture.h"

namespace {

namespace fs = std::filesystem;
using rktest::ReadFile;
using rktest::WriteFile;

// Local time is UTC while a test runs, so that names are known.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_tz_)
      ::setenv("TZ", saved_tz_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  std::optional<std::string> saved_tz_;
};

// 2026-12-23 18:17:05 UTC.
constexpr std::time_t kWhen = 1798049825;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const session::HistoryEntry& entry : session::ListHistory(folder))
    names.push_back(entry.folder.filename().string());
  return names;
}

TEST_F(HistoryTest, EntriesAreNamedByTheTimeOfTheSave) {
  EXPECT_EQ(session::HistoryName(session::StampOf(kWhen)), "2026-12-23_18-17-05");
  EXPECT_EQ(session::HistoryName(session::StampOf(kWhen, 3)), "2026-12-23_18-17-05-3");
  EXPECT_EQ(session::ShownTime(session::StampOf(kWhen)), "2026-12-23 18:17:05");
  EXPECT_EQ(session::ShownTime(session::StampOf(kWhen, 2)), "2026-12-23 18:17:05 (2)");
}

TEST(HistoryName, OnlyTheNamesOfEntriesAreTakenForThem) {
  struct Case {
    const char* name;
    bool entry;
    int sequence;
  } cases[] = {
      {"2026-12-23_18-17-05", true, 1},
      {"2026-12-23_18-17-05-2", true, 2},
      {"2026-12-23_18-17-05-12", true, 12},
      {"2026-12-23_18-17-05-1", false, 0},
      {"2026-12-23_18-17-05-02", false, 0},
      {"2026-12-23_18-17-05-", false, 0},
      {"2026-12-23_18-17-05x", false, 0},
      {"2026-12-23 18-17-05", false, 0},
      {"2026-12-23_18-17", false, 0},
      {"._2026-12-23_18-17-05.partial", false, 0},
      {"notes.txt", false, 0},
      {"2026-1a-23_18-17-05", false, 0},
  };
  for (const Case& c : cases) {
    std::optional<session::HistoryStamp> stamp = session::ParseHistoryName(c.name);
    EXPECT_EQ(stamp.has_value(), c.entry) << c.name;
    if (stamp) {
      EXPECT_EQ(stamp->sequence, c.sequence) << c.name;
    }
  }
}

TEST(ListHistory, NewestFirstWithLaterSavesOfTheSameSecondAboveAndOtherThingsLeftOut) {
  rktest::TempFolder folder;
  for (const char* name : {"2026-12-23_18-17-05", "2026-12-23_18-17-05-9", "2026-12-23_18-17-05-10",
                           "2025-01-01_00-00-00", "2026-12-24_08-00-00", "notes", "._2027-01-01_00-00-00.partial"}) {
    fs::create_directories(folder / "HISTORY" / name);
  }
  WriteFile(folder / "HISTORY" / "2027-01-01_00-00-00", "a file, not an entry");
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"2026-12-24_08-00-00", "2026-12-23_18-17-05-10", "2026-12-23_18-17-05-9",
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
};

TEST_F(HistoryTest, TheCurrentPairIsKeptByteForByteAndStaysOnceTheSaveHasLanded) {
  HistoryFolder h;
  {
    session::HistoryKeeping keeping(h.drive, session::Replacing::kVarDat, kWhen);
    EXPECT_EQ(keeping.problem(), "");
    EXPECT_EQ(keeping.entry(), h.folder / "HISTORY" / "2026-12-23_18-17-05");
    WriteFile(h.folder / "VAR.DAT.new", "the new catalogue\r\n");  // the save renames its new file over the old
    fs::rename(h.folder / "VAR.DAT.new", h.folder / "VAR.DAT");
    keeping.Landed();
  }
  fs::path entry = h.folder / "HISTORY" / "2026-12-23_18-17-05";
  EXPECT_EQ(ReadFile(entry / "VAR.DAT"), "the old catalogue\r\n");
  EXPECT_EQ(ReadFile(entry / "COUNTERS.DAT"), "the old counters\r\n");
  EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the new catalogue\r\n");
  // An editor writing into a current file in place cannot change the history.
  EXPECT_FALSE(fs::equivalent(entry / "VAR.DAT", h.folder / "VAR.DAT"));
  EXPECT_FALSE(fs::equivalent(entry / "COUNTERS.DAT", h.folder / "COUNTERS.DAT"));
  std::vector<std::string> in_history;
  for (const auto& e : fs::directory_iterator(h.folder / "HISTORY")) in_history.push_back(e.path().filename());
  EXPECT_EQ(in_history, std::vector<std::string>{"2026-12-23_18-17-05"});  // nothing half made left
}

TEST_F(HistoryTest, ASaveThatFailsTakesItsEntryBackAndASecondSaveInTheSameSecondGetsItsOwn) {
  HistoryFolder h;
  { session::HistoryKeeping failed(h.drive, session::Replacing::kVarDat, kWhen); }
  EXPECT_TRUE(Names(h.folder.path()).empty());
  for (int i = 0; i < 3; ++i) session::HistoryKeeping(h.drive, session::Replacing::kVarDat, kWhen).Landed();
  EXPECT_EQ(Names(h.folder.path()),
            (std::vector<std::string>{"2026-12-23_18-17-05-3", "2026-12-23_18-17-05-2", "2026-12-23_18-17-05"}));
}

TEST_F(HistoryTest, NothingIsKeptForABackupDiskOrWhereThereIsNoCatalogueYet) {
  HistoryFolder h;
  fs::create_directories(h.folder / "BACKUP");
  h.drive.SetCurrentFolder(h.folder / "BACKUP");
  WriteFile(h.folder / "BACKUP" / "VAR.DAT", "a backup\r\n");
  session::HistoryKeeping(h.drive, session::Replacing::kVarDat, kWhen).Landed();
  EXPECT_FALSE(fs::exists(h.folder / "HISTORY"));
  EXPECT_FALSE(fs::exists(h.folder / "BACKUP" / "HISTORY"));

  rktest::TempFolder empty;
  session::HistoryKeeping(platform::Drive(empty.path(), empty.path()), session::Replacing::kBoth, kWhen).Landed();
  EXPECT_FALSE(fs::exists(empty / "HISTORY"));
}

TEST_F(HistoryTest, FilesSpelledOtherwiseAreKeptUnderTheirOwnNames) {
  rktest::TempFolder folder;
  WriteFile(folder / "var.dat", "lower case\r\n");
  WriteFile(folder / "Counters.Dat", "mixed case\r\n");
  session::HistoryKeeping keeping(platform::Drive(folder.path(), folder.path()), session::Replacing::kBoth, kWhen);
  keeping.Landed();
  EXPECT_EQ(ReadFile(keeping.entry() / "VAR.DAT"), "lower case\r\n");
  EXPECT_EQ(ReadFile(keeping.entry() / "COUNTERS.DAT"), "mixed case\r\n");
}

TEST_F(HistoryTest, TwentyOfTwentyFiveAreKeptTheOldestGoingOnlyOnceTheNextSaveHasLanded) {
  HistoryFolder h;
  fs::create_directories(h.folder / "HISTORY");
  WriteFile(h.folder / "HISTORY" / "README", "the user's own\r\n");
  fs::create_directories(h.folder / "HISTORY" / "._2000-01-01_00-00-00.partial");  // an interrupted copy
  for (int save = 1; save <= 25; ++save) {
    session::HistoryKeeping keeping(h.drive, session::Replacing::kVarDat, kWhen + 60 * save);
    EXPECT_EQ(session::ListHistory(h.folder.path()).size(), static_cast<std::size_t>(std::min(save, 21)));
    WriteFile(h.folder / "VAR.DAT.new", "save " + std::to_string(save) + "\r\n");
    fs::rename(h.folder / "VAR.DAT.new", h.folder / "VAR.DAT");
    keeping.Landed();
  }
  std::vector<session::HistoryEntry> entries = session::ListHistory(h.folder.path());
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(ReadFile(entries.front().folder / "VAR.DAT"), "save 24\r\n");  // what the last save replaced
  EXPECT_EQ(ReadFile(entries.back().folder / "VAR.DAT"), "save 5\r\n");
  EXPECT_EQ(entries.front().folder.filename(), session::HistoryName(session::StampOf(kWhen + 60 * 25)));
  EXPECT_EQ(ReadFile(h.folder / "HISTORY" / "README"), "the user's own\r\n");
  EXPECT_FALSE(fs::exists(h.folder / "HISTORY" / "._2000-01-01_00-00-00.partial"));
}

TEST_F(HistoryTest, AHistoryThatCannotBeKeptSaysWhyAndLeavesTheFilesAlone) {
  HistoryFolder h;
  WriteFile(h.folder / "HISTORY", "a file where the folder would be");
  session::HistoryKeeping keeping(h.drive, session::Replacing::kVarDat, kWhen);
  EXPECT_EQ(keeping.problem(), (h.folder / "HISTORY").string() + " is not a folder");
  EXPECT_TRUE(keeping.entry().empty());
  keeping.Landed();
  EXPECT_EQ(ReadFile(h.folder / "HISTORY"), "a file where the folder would be");
  EXPECT_EQ(ReadFile(h.folder / "VAR.DAT"), "the old catalogue\r\n");
}

TEST_F(HistoryTest, UpdateFilesKeepsThePairItReplaces) {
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
