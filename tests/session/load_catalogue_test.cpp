// The catalogue of a folder read from its drive: the files found in any case,
// and a missing or misplaced file named for what it is.
#include "session/load_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/data_files.h"
#include "session/save_history.h"
#include "tests/core/data_fixture.h"
#include "tests/support/child.h"
#include "tests/support/faulty_files.h"

namespace {

namespace fs = std::filesystem;

using datatest::ExpectSameState;
using datatest::SampleCatalogue;

TEST(LoadCatalogue, ReadsBothFilesFromTheCurrentFolderWhateverTheirCase) {
  rktest::TempFolder folder;
  core::Catalogue cat = SampleCatalogue();
  rktest::WriteFile(folder / "var.dat", core::VarDatText(cat));
  rktest::WriteFile(folder / "Counters.Dat", core::CounterFileText(cat));
  core::Catalogue back;
  core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
  ASSERT_TRUE(report.ok()) << report.Text();
  ExpectSameState(back, cat);
}

TEST(LoadCatalogue, NamesAMissingOrUnreadableFile) {
  core::Catalogue cat = SampleCatalogue();
  struct Case {
    bool var, counters;
    bool var_is_folder;
    std::vector<std::string> want;
  } cases[] = {
      {false, true, false, {"VAR.DAT: the file is missing"}},
      {true, false, false, {"COUNTERS.DAT: the file is missing"}},
      {false, false, false, {"VAR.DAT: the file is missing", "COUNTERS.DAT: the file is missing"}},
      {false, true, true, {"VAR.DAT: this is not an ordinary file"}},
  };
  for (const Case& c : cases) {
    rktest::TempFolder folder;
    if (c.var) rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    if (c.var_is_folder) std::filesystem::create_directory(folder / "VAR.DAT");
    if (c.counters) rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
    core::Catalogue back;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
    ASSERT_EQ(report.problems.size(), c.want.size()) << report.Text();
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(report.problems[i].Text().rfind(c.want[i], 0), 0u) << report.Text();
    }
  }
}

// What stands in a data file's place is named for what it is: a twin that
// differs only in case, a loop of links, a link to nothing.
TEST(LoadCatalogue, NamesWhatStandsInAFilesPlace) {
  core::Catalogue cat = SampleCatalogue();
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string says;
  } cases[] = {
      {"a lower-case twin of VAR.DAT", [&](const fs::path& f) { rktest::WriteFile(f / "var.dat", "a CSV export"); },
       "VAR.DAT: more than one file answers to this name: VAR.DAT and var.dat; keep the right one and move the "
       "other away\n"},
      {"two twins of COUNTERS.DAT",
       [&](const fs::path& f) {
         rktest::WriteFile(f / "counters.dat", "1");
         rktest::WriteFile(f / "Counters.Dat", "2");
       },
       "COUNTERS.DAT: more than one file answers to this name: COUNTERS.DAT, Counters.Dat and counters.dat; keep "
       "the right one and move the other away\n"},
      {"a loop of links",
       [&](const fs::path& f) {
         fs::remove(f / "VAR.DAT");
         fs::create_symlink("VAR.DAT", f / "VAR.DAT");
       },
       "VAR.DAT: it is a loop of symbolic links that leads to no file\n"},
      {"a link to nothing",
       [&](const fs::path& f) {
         fs::remove(f / "COUNTERS.DAT");
         fs::create_symlink("/nowhere/COUNTERS.DAT", f / "COUNTERS.DAT");
       },
       "COUNTERS.DAT: it is a symbolic link to /nowhere/COUNTERS.DAT, which does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
    c.make(folder.path());
    core::Catalogue back;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
    EXPECT_EQ(report.Text(), c.says);
  }
}

// The read goes through the drive's file calls, so that a failing disk is
// said for the file it failed on, and no descriptor is left open.
TEST(LoadCatalogue, AFailingDiskIsNamedForTheFileItFailedOn) {
  core::Catalogue cat = SampleCatalogue();
  using Call = rktest::FaultyFileOps::Call;
  struct Case {
    Call call;
    int nth;
    int error;
    std::string says;
  } cases[] = {
      {Call::kStat, 1, EIO, "VAR.DAT: the file cannot be opened for reading\n"},
      {Call::kOpen, 1, EMFILE, "VAR.DAT: the file cannot be opened for reading\n"},
      {Call::kRead, 1, EIO, "VAR.DAT: the file cannot be read\n"},
      {Call::kRead, 2, EIO, "VAR.DAT: the file cannot be read\n"},  // after its first piece
      {Call::kStat, 2, EIO, "COUNTERS.DAT: the file cannot be opened for reading\n"},
      {Call::kOpen, 2, EACCES, "COUNTERS.DAT: the file cannot be opened for reading\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "call " << c.call << " #" << c.nth);
    rktest::TempFolder folder;
    rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
    rktest::FaultyFileOps files;
    files.FailAt(c.call, c.nth, c.error);
    platform::Drive drive(folder.path(), folder.path());
    drive.SetFiles(files);
    core::Catalogue back;
    EXPECT_EQ(session::LoadCatalogue(drive, back).Text(), c.says);
    EXPECT_EQ(files.OpenDescriptors(), 0);
  }
}

}  // namespace

namespace {

void ExpectKeptPairReadThroughTheFileCalls(const session::HistoryEntry& entry, const core::Catalogue& cat) {
  using Call = rktest::FaultyFileOps::Call;
  struct Case {
    Call call;
    int nth;
    std::string says;
  } cases[] = {
      {Call::kOpen, 1, "VAR.DAT: the file cannot be opened for reading"},
      {Call::kFstat, 1, "VAR.DAT: the file cannot be read"},
      {Call::kRead, 1, "VAR.DAT: the file cannot be read"},
      {Call::kOpen, 2, "COUNTERS.DAT: the file cannot be opened for reading"},
      {Call::kFstat, 2, "COUNTERS.DAT: the file cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    rktest::FaultyFileOps files;
    files.FailAt(c.call, c.nth, EIO);
    core::Catalogue back;
    core::LoadReport report = session::LoadKeptPair(entry, back, files);
    EXPECT_FALSE(report.ok());
    EXPECT_NE(report.Text().find(c.says), std::string::npos) << report.Text();
    EXPECT_EQ(files.OpenDescriptors(), 0);
  }
  rktest::FaultyFileOps files;
  core::Catalogue back;
  ASSERT_TRUE(session::LoadKeptPair(entry, back, files).ok());
  ExpectSameState(back, cat);
}

// A kept pair is read through the file calls, so that a failing disk reaches
// it as it reaches the saves: each failure refuses the pair, naming the file,
// and leaves no descriptor open. So for both kinds of entry: files side by
// side, and a folder of its own as earlier versions made them.
TEST(LoadKeptPair, ReadsThroughTheFileCallsAndAFailureRefusesThePair) {
  rktest::TempFolder folder;
  core::Catalogue cat = SampleCatalogue();
  const session::HistoryEntry kinds[] = {
      {*session::ParseHistoryName("000001_1987-01-03_21-00-00Z"), folder.path(), "000001_1987-01-03_21-00-00Z."},
      {*session::ParseHistoryName("1987-01-03_21-00-00"), folder / "1987-01-03_21-00-00", ""},
  };
  for (const session::HistoryEntry& entry : kinds) {
    SCOPED_TRACE(entry.Place());
    std::filesystem::create_directories(entry.folder);
    rktest::WriteFile(entry.File(core::kVarFile), core::VarDatText(cat));
    rktest::WriteFile(entry.File(core::kCounterFile), core::CounterFileText(cat));
    ExpectKeptPairReadThroughTheFileCalls(entry, cat);
  }
}

// A kept file of another user's is no part of the user's history, whichever
// file of the pair it is and whichever kind of entry holds it (the listing
// looks at whose one file of a side-by-side entry is; this is where the other
// is checked).
// Files side by side in HISTORY are the user's own alone; an entry's own
// folder of earlier versions may hold the file a member of a shared folder
// saved last, as a second name for it, and is read as it was.
TEST(LoadKeptPair, AKeptFileOfAnotherUsersIsRefusedBesideTheEntriesButReadInAnEarlierEntrysFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root; CI runs this as root";
  core::Catalogue cat = SampleCatalogue();
  for (const char* prefix : {"000001_1987-01-03_21-00-00Z.", ""}) {
    for (const char* theirs : {core::kVarFile, core::kCounterFile}) {
      SCOPED_TRACE(std::string(prefix) + theirs);
      rktest::TempFolder folder;
      session::HistoryEntry entry{*session::ParseHistoryName("000001_1987-01-03_21-00-00Z"), folder.path(), prefix};
      rktest::WriteFile(entry.File(core::kVarFile), core::VarDatText(cat));
      rktest::WriteFile(entry.File(core::kCounterFile), core::CounterFileText(cat));
      ASSERT_EQ(::chown(entry.File(theirs).c_str(), rktest::kOutsider, rktest::kOutsider), 0);
      core::Catalogue back;
      core::LoadReport report = session::LoadKeptPair(entry, back);
      if (std::string_view(prefix).empty()) {
        EXPECT_TRUE(report.ok()) << report.Text();
        EXPECT_EQ(back.ShowCount(), cat.ShowCount());
        continue;
      }
      EXPECT_FALSE(report.ok());
      EXPECT_NE(report.Text().find(std::string(theirs) + ": it belongs to 4003; a kept pair holds your own files only"),
                std::string::npos)
          << report.Text();
    }
  }
}

}  // namespace
