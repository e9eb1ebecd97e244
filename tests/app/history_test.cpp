// REELKP --history and --restore: the listing newest first with its changes,
// a restore after a DELETE bringing the show back, and the refusals that
// leave every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "app/reelkp.h"
#include "app/restore_pair.h"
#include "app/show_history.h"
#include "core/data_files.h"
#include "platform/system/folder_lock.h"
#include "reports/delete_entry.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"
#include "session/save_history.h"
#include "session/update_files.h"
#include "tests/support/child.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using rktest::AddShow;
using rktest::ReadFile;
using rktest::WriteFile;

// Each show gets a tape of its own, from tape 1 up, so with 12 tapes the count may be 12 at most.
core::Catalogue WithShows(int shows, const std::string& date) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  cat.SetCurrentDate(date);
  for (int i = 0; i < shows; ++i) AddShow(cat, 1 + i, 0, 6, "Show " + std::to_string(i + 1));
  return cat;
}

// Makes the folder with those above it, so it can write a kept pair before HISTORY exists, and
// does no harm when the folder is there already.
void WritePair(const fs::path& folder, const core::Catalogue& cat) {
  fs::create_directories(folder);
  WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
}

// An entry as saves make it now, its two files side by side in HISTORY.
session::HistoryEntry SideBySide(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder / "HISTORY");
  return {*session::ParseHistoryName(name), folder / "HISTORY", name + "."};
}

void WriteKept(const session::HistoryEntry& entry, const core::Catalogue& cat) {
  WriteFile(entry.File(core::kVarFile), core::VarDatText(cat));
  WriteFile(entry.File(core::kCounterFile), core::CounterFileText(cat));
}

// How the listing shows the time of an entry.
std::string When(const session::HistoryEntry& entry) {
  std::string when = session::ShownTime(entry.stamp);
  return when + std::string(24 - when.size(), ' ');
}

// Every file under the folder with its bytes, to show that nothing changed.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // Keys are relative to the folder, and kept pairs under HISTORY are included, so a refusal
    // that still kept a pair would be noticed.
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadFile(e.path());
  }
  return files;
}

int Check(const fs::path& folder) {
  core::Catalogue cat;
  core::LoadReport report = session::LoadCatalogue(platform::Drive(folder, folder), cat);
  EXPECT_TRUE(report.ok()) << report.Text();
  return report.ok() ? 0 : 1;
}

// Entries of both kinds: files side by side, and folders as earlier versions made them.
TEST(ShowHistory, ListsTheCurrentPairAndTheKeptOnesNewestFirstWithTheChangeInShows) {
  rktest::TempFolder folder;
  WritePair(folder.path(), WithShows(5, "01/04/87"));
  const session::HistoryEntry newest = SideBySide(folder.path(), "000002_1987-01-04_09-00-00Z");
  WriteKept(newest, WithShows(9, "01/04/87"));
  const session::HistoryEntry damaged = SideBySide(folder.path(), "000001_1987-01-04_08-00-00Z");
  WriteFile(damaged.File(core::kVarFile), "damaged\r\n");
  WritePair(folder / "HISTORY" / "1987-01-03_21-00-00", WithShows(7, "01/03/87"));
  WritePair(folder / "HISTORY" / "1987-01-03_21-00-00-2", WithShows(6, "01/03/87"));
  WritePair(folder / "HISTORY" / "1987-01-01_09-30-15", WithShows(2, "12/31/86"));
  fs::create_directories(folder / "HISTORY" / "1987-01-02_10-00-00");
  WriteFile(folder / "HISTORY" / "1987-01-02_10-00-00" / "VAR.DAT", "damaged\r\n");
  std::ostringstream out;
  EXPECT_EQ(app::ShowHistory(folder.path(), out), 0);
  EXPECT_EQ(out.str(), "The pairs of VAR.DAT and COUNTERS.DAT kept in " + (folder / "HISTORY").string() +
                           ", newest first:\n"
                           "\n"
                           "  N  Replaced                  Updated   Shows  Tapes  Change\n"
                           "     now                       01/04/87      5     12      -4\n"
                           "  1  " +
                           When(newest) +
                           "  01/04/87      9     12        \n"
                           "  2  " +
                           When(damaged) +
                           "  cannot be read (REELKP --restore 2 says why)\n"
                           "  3  1987-01-03 21:00:00 (2)   01/03/87      6     12      -1\n"
                           "  4  1987-01-03 21:00:00       01/03/87      7     12        \n"
                           "  5  1987-01-02 10:00:00       cannot be read (REELKP --restore 5 says why)\n"
                           "  6  1987-01-01 09:30:15       12/31/86      2     12        \n"
                           "\n"
                           "REELKP --restore N makes pair N the catalogue again; the current pair is kept first.\n");
}

// A pair update cut short once it lasts (its record written, its renames
// still to come) is completed by the listing's own start: the pair it
// replaced is pair 1 at once, below the pair it made.
TEST(ShowHistory, ListsThePairThatAnUpdateCutShortReplacedOnceItIsCompleted) {
  rktest::TempFolder folder;
  WritePair(folder.path(), WithShows(5, "01/04/87"));
  const core::Catalogue next = WithShows(6, "01/05/87");
  EXPECT_EQ(rktest::RunInChild(std::chrono::seconds(20),
                               [&] {
                                 platform::Drive drive(folder.path(), folder.path());
                                 rktest::KilledAtRename ops(2);  // VAR.DAT's, after the record's
                                 drive.SetFiles(ops);
                                 session::HistoryOutcome outcome;
                                 session::SavePairKeepingHistory(drive, core::VarDatText(next),
                                                                 core::CounterFileText(next), outcome);
                                 return std::string("the save was not killed");
                               }),
            "");
  ASSERT_TRUE(fs::exists(folder / "VAR.DAT.pair"));
  std::ostringstream out;
  EXPECT_EQ(app::ShowHistory(folder.path(), out), 0);
  EXPECT_NE(out.str().find("     now                       01/05/87      6     12      +1\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("  1  "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  01/04/87      5     12        \n"), std::string::npos) << out.str();
}

TEST(ShowHistory, SaysWhenNothingHasBeenKeptYet) {
  rktest::TempFolder folder;
  WritePair(folder.path(), WithShows(1, "01/04/87"));
  std::ostringstream out;
  // An empty history is an ordinary answer and not an error, so the status is 0 here too.
  EXPECT_EQ(app::ShowHistory(folder.path(), out), 0);
  EXPECT_EQ(out.str(), "No pair of VAR.DAT and COUNTERS.DAT has been kept in " + (folder / "HISTORY").string() +
                           " yet;\nevery save keeps the pair it replaces there.\n");
}

// A HISTORY that may not be used is not listed as empty: the listing and the
// restore say why no pair is kept there.
TEST(ShowHistory, AHistoryThatMayNotBeUsedIsSaidSo) {
  rktest::TempFolder folder;
  WritePair(folder.path(), WithShows(1, "01/04/87"));
  WritePair(folder / "HISTORY" / "000001_1987-01-03_21-00-00Z", WithShows(2, "01/03/87"));
  fs::permissions(folder / "HISTORY", fs::perms(0777));
  const std::string why = (folder / "HISTORY").string() +
                          " may be written by others (mode 0777) (the history is kept only in a folder of your own "
                          "that no one else may write; chmod -R go-w " +
                          (folder / "HISTORY").string() + " makes it so)";
  std::ostringstream out, err;
  EXPECT_EQ(app::ShowHistory(folder.path(), out), 0);
  EXPECT_EQ(out.str(), "No pair is kept: " + why + ".\n");
  out.str("");
  EXPECT_EQ(app::RestorePair(folder.path(), 1, out, err), 1);
  EXPECT_EQ(err.str(),
            "REELKP: there is no kept pair 1; 0 are kept (REELKP --history lists them). Nothing was "
            "changed.\nREELKP: " +
                why + ".\n");
}

TEST(RestorePair, ADeleteTakenBackBringsTheShowBackAndKeepsThePairItReplaces) {
  rktest::TempFolder folder;
  rktest::Rig rig(folder.path());
  rktest::AddStarShows(rig.cat);
  WritePair(folder.path(), rig.cat);
  const std::string before = ReadFile(folder / "VAR.DAT");
  ASSERT_EQ(rig.Run("Ali{RET}{F1}x", reports::DeleteEntry), rktest::Ended::kReturned);
  ASSERT_EQ(rig.Run("", session::UpdateFiles), rktest::Ended::kReturned);
  const std::string deleted = ReadFile(folder / "VAR.DAT");
  ASSERT_EQ(deleted.find("Alien"), std::string::npos);

  std::ostringstream out, err;
  EXPECT_EQ(app::RestorePair(folder.path(), 1, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(ReadFile(folder / "VAR.DAT"), before);
  EXPECT_NE(before.find("Alien"), std::string::npos);
  std::vector<session::HistoryEntry> entries = session::ListHistory(folder.path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(ReadFile(entries[0].File(core::kVarFile)), deleted);  // the pair the restore replaced
  EXPECT_EQ(ReadFile(entries[1].File(core::kVarFile)), before);
  EXPECT_EQ(out.str(), "The catalogue is the pair kept at " + session::ShownTime(entries[1].stamp) +
                           " again: 6 shows on 12 tapes, last updated 11/20/86.\n"
                           "The pair it replaced is kept as pair 1 (REELKP --history lists them).\n");
  EXPECT_EQ(Check(folder.path()), 0);
}

TEST(RestorePair, RefusalsLeaveEveryFileAsItWas) {
  rktest::TempFolder folder;
  WritePair(folder.path(), WithShows(3, "01/04/87"));
  // Entries as saves make them now, newer than every folder of the earlier kind.
  const session::HistoryEntry alone = SideBySide(folder.path(), "000002_1987-01-04_09-00-00Z");
  WriteFile(alone.File(core::kVarFile), core::VarDatText(WithShows(2, "01/04/87")));
  const session::HistoryEntry mismatched = SideBySide(folder.path(), "000001_1987-01-04_08-00-00Z");
  WriteKept(mismatched, WithShows(2, "01/04/87"));
  WriteFile(mismatched.File(core::kCounterFile), " 1 \r\n");
  WritePair(folder / "HISTORY" / "1987-01-03_21-00-00", WithShows(2, "01/03/87"));
  core::Catalogue wrong_counters = WithShows(1, "01/02/87");
  WritePair(folder / "HISTORY" / "1987-01-02_21-00-00", wrong_counters);
  WriteFile(folder / "HISTORY" / "1987-01-02_21-00-00" / "COUNTERS.DAT", " 1 \r\n");
  fs::create_directories(folder / "HISTORY" / "1987-01-01_21-00-00");
  WriteFile(folder / "HISTORY" / "1987-01-01_21-00-00" / "VAR.DAT", core::VarDatText(wrong_counters));
  const auto files = Files(folder.path());
  struct Case {
    int number;
    std::string first_line;
  } cases[] = {
      {6, "REELKP: there is no kept pair 6; 5 are kept (REELKP --history lists them). Nothing was changed."},
      {1, "REELKP: the pair kept at " + session::ShownTime(alone.stamp) + " (" + alone.Place() +
              ") is not a sound catalogue; nothing was changed."},
      {2, "REELKP: the pair kept at " + session::ShownTime(mismatched.stamp) + " (" + mismatched.Place() +
              ") is not a sound catalogue; nothing was changed."},
      {4, "REELKP: the pair kept at 1987-01-02 21:00:00 (" + (folder / "HISTORY" / "1987-01-02_21-00-00").string() +
              ") is not a sound catalogue; nothing was changed."},
      {5, "REELKP: the pair kept at 1987-01-01 21:00:00 (" + (folder / "HISTORY" / "1987-01-01_21-00-00").string() +
              ") is not a sound catalogue; nothing was changed."},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RestorePair(folder.path(), c.number, out, err), 1);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.first_line);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Files(folder.path()), files) << c.number;
  }
  std::ostringstream out, err;
  for (int number : {2, 4}) {
    err.str("");
    app::RestorePair(folder.path(), number, out, err);
    EXPECT_NE(err.str().find("COUNTERS.DAT line 2: "), std::string::npos) << err.str();  // the start's report
  }
  err.str("");
  app::RestorePair(folder.path(), 5, out, err);
  EXPECT_NE(
      err.str().find("COUNTERS.DAT: the file is missing from " + (folder / "HISTORY" / "1987-01-01_21-00-00").string()),
      std::string::npos)
      << err.str();
  err.str("");
  app::RestorePair(folder.path(), 1, out, err);
  EXPECT_NE(err.str().find("COUNTERS.DAT: the file is missing from " + alone.Place()), std::string::npos) << err.str();

  // While the catalogue is open.
  {
    platform::FolderLock open(folder.path(), session::DataFilePaths(folder.path()));
    ASSERT_TRUE(open.ok());
    err.str("");
    EXPECT_EQ(app::RestorePair(folder.path(), 1, out, err), 1);
    EXPECT_EQ(err.str(), session::LockRefusedText(folder.path(), platform::FolderLock(folder.path())));
  }
  EXPECT_EQ(Files(folder.path()), files);
}

// A kept file is read as a start reads a data file, and only an ordinary
// file no larger than the reader takes in: a link (to the zero device, to a
// file elsewhere), a FIFO (which would hold the folder's lock for ever) and a
// file of a gigabyte are refused, and what a restore writes is the text that
// was checked, not what followed it in the file.
TEST(RestorePair, AKeptFileIsReadByTheDataFilesBoundedReaderAndTheCheckedTextIsWritten) {
  const core::Catalogue sound = WithShows(4, "01/03/87");
  const std::string kept_var = core::VarDatText(sound);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // makes the entry's VAR.DAT
    std::string says;                           // "" when the restore goes ahead
  } cases[] = {
      {"a link to the zero device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "VAR.DAT: it is a symbolic link; a kept pair holds ordinary files only"},
      {"a link to a sound file elsewhere",
       [&](const fs::path& f) {
         WriteFile(f.parent_path().parent_path() / "elsewhere.dat", kept_var);
         fs::create_symlink(f.parent_path().parent_path() / "elsewhere.dat", f);
       },
       "VAR.DAT: it is a symbolic link; a kept pair holds ordinary files only"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "VAR.DAT: this is not an ordinary file"},
      {"a file of two megabytes that begins as a sound one",
       [&](const fs::path& f) {
         WriteFile(f, kept_var);
         fs::resize_file(f, 2 << 20);
       },
       "VAR.DAT: it holds 2097152 bytes, far more than any catalogue can"},
      {"a sound file with lines after its last item", [&](const fs::path& f) { WriteFile(f, kept_var + "junk\r\n"); },
       ""},
  };
  for (const Case& c : cases) {
    for (bool side_by_side : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (side_by_side ? ", side by side" : ", in a folder of its own"));
      rktest::TempFolder folder;
      WritePair(folder.path(), WithShows(2, "01/04/87"));
      session::HistoryEntry entry = SideBySide(folder.path(), "000001_1987-01-03_21-00-00Z");
      if (!side_by_side) {
        entry = {entry.stamp, folder / "HISTORY" / "000001_1987-01-03_21-00-00Z", ""};
        fs::create_directories(entry.folder);
      }
      WriteFile(entry.File(core::kCounterFile), core::CounterFileText(sound));
      c.make(entry.File(core::kVarFile));
      const std::string before = ReadFile(folder / "VAR.DAT");
      std::string result = rktest::RunInChild(std::chrono::seconds(10), [&] {
        std::ostringstream out, err;
        int status = app::RestorePair(folder.path(), 1, out, err);
        return std::to_string(status) + "\n" + err.str();
      });
      if (c.says.empty()) {
        EXPECT_EQ(result, "0\n");
        EXPECT_EQ(ReadFile(folder / "VAR.DAT"), kept_var);
      } else {
        EXPECT_EQ(result.substr(0, 2), "1\n") << result;
        EXPECT_NE(result.find("\n" + c.says + "\n"), std::string::npos) << result;
        EXPECT_EQ(ReadFile(folder / "VAR.DAT"), before);
      }
    }
  }
}

// A kept file must be the user's own, whichever file of the pair it is (in a
// HISTORY that others could once enter, another user could have put it
// there): an entry whose VAR.DAT is someone else's is none of the user's, and
// one whose COUNTERS.DAT is (which the listing does not look at) is refused
// where it is read.
TEST(RestorePair, AKeptFileOfAnotherUsersIsRefusedAndNothingChanges) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root; CI runs this as root";
  struct Case {
    const char* theirs;
    std::string says;
  } cases[] = {
      {core::kVarFile,
       "REELKP: there is no kept pair 1; 0 are kept (REELKP --history lists them). Nothing was changed."},
      {core::kCounterFile, "COUNTERS.DAT: it belongs to 4003; a kept pair holds your own files only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirs);
    rktest::TempFolder folder;
    WritePair(folder.path(), WithShows(2, "01/04/87"));
    const session::HistoryEntry entry = SideBySide(folder.path(), "000001_1987-01-03_21-00-00Z");
    fs::permissions(folder / "HISTORY", fs::perms(0700));
    WriteKept(entry, WithShows(4, "01/03/87"));
    ASSERT_EQ(::chown(entry.File(c.theirs).c_str(), rktest::kOutsider, rktest::kOutsider), 0);
    const auto files = Files(folder.path());
    std::ostringstream out, err;
    EXPECT_EQ(app::RestorePair(folder.path(), 1, out, err), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Files(folder.path()), files);
  }
}

TEST(RestorePair, ADamagedCatalogueCanBeTakenBackToTheLastSoundPair) {
  rktest::TempFolder folder;
  core::Catalogue sound = WithShows(4, "01/03/87");
  WritePair(folder / "HISTORY" / "1987-01-03_21-00-00", sound);
  WriteFile(folder / "VAR.DAT", "damaged\r\n");
  WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(sound));
  std::ostringstream out, err;
  EXPECT_EQ(app::RestorePair(folder.path(), 1, out, err), 0) << err.str();
  EXPECT_EQ(ReadFile(folder / "VAR.DAT"), core::VarDatText(sound));
  EXPECT_EQ(ReadFile(session::ListHistory(folder.path())[0].File(core::kVarFile)), "damaged\r\n");
  EXPECT_EQ(Check(folder.path()), 0);

  // With no catalogue left at all there is no pair to keep, and the report says none.
  fs::remove(folder / "VAR.DAT");
  fs::remove(folder / "COUNTERS.DAT");
  out.str("");
  EXPECT_EQ(app::RestorePair(folder.path(), 2, out, err), 0) << err.str();
  EXPECT_EQ(
      out.str(),
      "The catalogue is the pair kept at 1987-01-03 21:00:00 again: 4 shows on 12 tapes, last updated 01/03/87.\n");
  EXPECT_EQ(Check(folder.path()), 0);
}

}  // namespace
