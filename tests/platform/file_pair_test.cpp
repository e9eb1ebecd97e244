// Two files replaced as a pair: whatever fails, both are old or both are new,
// and an update cut short between the two renames is completed by the next
// FinishPair.
#include "platform/system/file_pair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using rktest::FaultyFileOps;

// The two old files in a folder of their own, and one way to save over them. The constructor's
// body writes them once the paths are set.
struct Pair {
  Pair() {
    rktest::WriteFile(first, "old first");
    rktest::WriteFile(second, "old second");
  }
  std::string State() const { return rktest::ReadFile(first) + " / " + rktest::ReadFile(second); }
  // The file operations are passed in, so the same save runs on the real system or with a chosen
  // call failing.
  platform::PairResult Save(platform::FileOps& ops) {
    return platform::SavePair(ops, record, first, "new first", second, "new second");
  }
  // The folder has to be declared before the paths: members are initialised in the order of
  // declaration, and the paths are built from it.
  rktest::TempFolder folder;
  fs::path first = folder / "VAR.DAT", second = folder / "COUNTERS.DAT", record = folder / "VAR.DAT.pair";
};

TEST(SavePair, ReplacesBothAndLeavesNothingBehind) {
  Pair p;
  platform::PairResult saved = p.Save(platform::SystemFileOps());
  EXPECT_TRUE(saved.result.ok) << saved.result.error;
  EXPECT_EQ(p.State(), "new first / new second");
  EXPECT_FALSE(fs::exists(p.record));
  EXPECT_TRUE(rktest::TemporaryFilesIn(p.folder.path()).empty());
}

// The rows follow the order of the save. Three temporary files are written, for the first file,
// the second and the record; then the record, the first and the second are renamed into place. Up
// to the first file's rename a failure can still be undone. After it the first file is new, so the
// only way to a matching pair is forward.
TEST(SavePair, AFailureAnywhereKeepsTheOldPairOrCompletesTheNewOne) {
  struct Case {
    const char* name;
    FaultyFileOps::Call call;
    // The nth call of that kind fails with this error, so rename 1 is the record's and rename 3
    // the second file's.
    int nth, error;
    // Which file the failure is reported for: 1 or 2 for the files of the pair, 0 for the record.
    int failed;
    bool pending;
  } cases[] = {
      {"the first file's writing", FaultyFileOps::kWrite, 1, ENOSPC, 1, false},
      {"the second file's writing", FaultyFileOps::kWrite, 2, ENOSPC, 2, false},
      {"the record's writing", FaultyFileOps::kWrite, 3, ENOSPC, 0, false},
      {"the record's rename", FaultyFileOps::kRename, 1, EIO, 0, false},
      {"the first file's rename", FaultyFileOps::kRename, 2, EACCES, 1, false},
      {"the second file's rename", FaultyFileOps::kRename, 3, EACCES, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    // New for each case, so the calls are counted from the start again.
    FaultyFileOps ops;
    ops.FailAt(c.call, c.nth, c.error);
    platform::PairResult saved = p.Save(ops);
    EXPECT_FALSE(saved.result.ok);
    // The result carries the system's bare message, without a path; the file is told by the number
    // in failed.
    EXPECT_EQ(saved.result.error, std::strerror(c.error));
    EXPECT_EQ(saved.failed, c.failed);
    EXPECT_EQ(saved.pending, c.pending);
    EXPECT_EQ(ops.OpenDescriptors(), 0);
    // Not pending means fully undone: old contents, no record and no temporary files.
    if (!c.pending) {
      EXPECT_EQ(p.State(), "old first / old second");
      EXPECT_FALSE(fs::exists(p.record));
      EXPECT_TRUE(rktest::TemporaryFilesIn(p.folder.path()).empty());
      continue;
    }
    // The first is new: the record stays, and the next look completes the pair.
    EXPECT_EQ(p.State(), "new first / old second");
    // The first file's temporary was used up by its rename, so finishing has to accept that it is
    // gone and move only the second.
    platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
    EXPECT_TRUE(finished.found);
    EXPECT_TRUE(finished.ok) << finished.error;
    EXPECT_EQ(p.State(), "new first / new second");
    EXPECT_FALSE(fs::exists(p.record));
    EXPECT_TRUE(rktest::TemporaryFilesIn(p.folder.path()).empty());
  }
}

TEST(FinishPair, WithoutARecordThereIsNothingToDo) {
  Pair p;
  platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
  EXPECT_FALSE(finished.found);
  // No record is the normal state and not an error, so found and ok have to be read together.
  EXPECT_TRUE(finished.ok);
  EXPECT_EQ(p.State(), "old first / old second");
}

// A record this program did not write moves nothing: it could name any file.
TEST(FinishPair, ARecordItDidNotWriteIsRefused) {
  Pair p;
  rktest::WriteFile(p.folder / "elsewhere", "keep me");
  const std::string first = p.first.string(), second = p.second.string();
  // A record is a heading line, then for each file its path and the path of its temporary file,
  // every line ended. The second text stops before the last path; the last two have a well-formed
  // second half and a wrong first one.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"not a record", "hello\n"},
      {"cut short", "REELKP pair update\n" + first + "\n" + first + ".abcdef.tmp\n" + second},
      {"a temporary file of another name", "REELKP pair update\n" + first + "\n" + (p.folder / "elsewhere").string() +
                                               "\n" + second + "\n" + second + ".abcdef.tmp\n"},
      {"a temporary file in another folder",
       "REELKP pair update\n" + first + "\n/tmp/VAR.DAT.abcdef.tmp\n" + second + "\n" + second + ".abcdef.tmp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::WriteFile(p.record, c.text);
    // The second half of a record now has a real file to move. A check made file by file while
    // moving could replace COUNTERS.DAT before refusing, which the State check below would show.
    rktest::WriteFile(p.folder / "COUNTERS.DAT.abcdef.tmp", "new second");
    platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
    EXPECT_TRUE(finished.found);
    EXPECT_FALSE(finished.ok);
    EXPECT_NE(finished.error.find(p.record.string() + " is not a record of an update that this program wrote"),
              std::string::npos)
        << finished.error;
    EXPECT_EQ(p.State(), "old first / old second");
    EXPECT_EQ(rktest::ReadFile(p.folder / "elsewhere"), "keep me");
    // The refused record is left in place.
    EXPECT_TRUE(fs::exists(p.record));
  }
}

}  // namespace
