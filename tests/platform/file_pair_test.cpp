// Two files replaced as a pair: whatever fails, both are old or both are new,
// and an update cut short between the two renames is completed by the next
// FinishPair.
#include "platform/system/file_pair.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/child.h"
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
  struct Case {
    const char* name;
    std::string text;
    bool others_temporary = false;  // the temporary file another user's (as root only)
  } cases[] = {
      {"not a record", "hello\n"},
      {"cut short", "REELKP pair update\n" + first + "\n" + first + ".abcdef.tmp\n" + second},
      {"a temporary file of another name", "REELKP pair update\n" + first + "\n" + (p.folder / "elsewhere").string() +
                                               "\n" + second + "\n" + second + ".abcdef.tmp\n"},
      {"a temporary file in another folder",
       "REELKP pair update\n" + first + "\n/tmp/VAR.DAT.abcdef.tmp\n" + second + "\n" + second + ".abcdef.tmp\n"},
      {"a temporary file of another user's",
       "REELKP pair update\n" + first + "\n" + first + ".abcdef.tmp\n" + second + "\n" + second + ".abcdef.tmp\n",
       true},
      {"a line more than a record holds", "REELKP pair update\n" + first + "\n" + first + ".abcdef.tmp\n" + second +
                                              "\n" + second + ".abcdef.tmp\n" + second + "\n"},
  };
  bool as_others_skipped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::WriteFile(p.record, c.text);
    rktest::WriteFile(p.folder / "COUNTERS.DAT.abcdef.tmp", "new second");
    if (c.others_temporary) {
      if (!rktest::CanActAsOthers()) {
        as_others_skipped = true;
        continue;
      }
      ASSERT_EQ(::lchown((p.folder / "COUNTERS.DAT.abcdef.tmp").c_str(), rktest::kOutsider, rktest::kOutsider), 0);
    }
    platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
    EXPECT_TRUE(finished.found);
    EXPECT_FALSE(finished.ok);
    EXPECT_NE(finished.error.find(p.record.string() + " is not a record of an update that this program wrote"),
              std::string::npos)
        << finished.error;
    EXPECT_EQ(p.State(), "old first / old second");
    EXPECT_EQ(rktest::ReadFile(p.folder / "elsewhere"), "keep me");
    EXPECT_TRUE(fs::exists(p.record));
  }
  if (as_others_skipped) GTEST_SKIP() << "another user's temporary file needs root; these tests run in CI as root";
}

// A record names files in its own folder only: one naming files elsewhere,
// by "../" or by a path to another folder, is refused and nothing outside
// the folder is renamed.
TEST(FinishPair, ARecordNamingAnotherFolderIsRefusedAndNothingThereMoves) {
  rktest::TempFolder outside;
  struct Case {
    const char* name;
    std::string target;
  } cases[] = {
      {"by ../", "../" + outside.path().filename().string() + "/VAR.DAT"},
      {"by its path", (outside / "VAR.DAT").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    fs::path target = c.target[0] == '/' ? fs::path(c.target) : p.folder.path().parent_path() / c.target.substr(3);
    rktest::WriteFile(outside / "VAR.DAT", "someone's file");
    rktest::WriteFile(outside / "VAR.DAT.abcdef.tmp", "chosen text");
    std::string named = c.target[0] == '/' ? c.target : (p.folder / c.target).string();
    rktest::WriteFile(p.record, "REELKP pair update\n" + named + "\n" + named + ".abcdef.tmp\n" + p.second.string() +
                                    "\n" + p.second.string() + ".abcdef.tmp\n");
    platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
    EXPECT_FALSE(finished.ok);
    EXPECT_NE(finished.error.find("is not a record of an update that this program wrote"), std::string::npos)
        << finished.error;
    EXPECT_EQ(rktest::ReadFile(outside / "VAR.DAT"), "someone's file");
    EXPECT_EQ(rktest::ReadFile(outside / "VAR.DAT.abcdef.tmp"), "chosen text");
    EXPECT_EQ(p.State(), "old first / old second");
  }
}

#define SKIP_UNLESS_ROOT() \
  if (!rktest::CanActAsOthers()) GTEST_SKIP() << "acting as other users needs root; these tests run in CI as root"

void Give(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
  ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
  if (!fs::is_symlink(path)) fs::permissions(path, fs::perms(mode));
}

// As the user: the finish's error or notice, then the pair after a save.
std::string FinishAndSaveAs(uid_t uid, const std::vector<gid_t>& groups, Pair& p) {
  return rktest::AsUser(uid, groups, [&] {
    platform::PairFinish finished = platform::FinishPair(platform::SystemFileOps(), p.record);
    std::string said = finished.ok ? finished.notice : "refused: " + finished.error;
    platform::PairResult saved = p.Save(platform::SystemFileOps());
    return said + "|" + (saved.result.ok ? p.State() : "not saved: " + saved.result.error);
  });
}

// In a folder open to all, a record that another user planted (a file or a
// link) locks the catalogue's owner out of nothing: it is named with its
// owner and left alone, and the owner's saves keep a record of their own.
TEST(FinishPairAsOthers, APlantedRecordIsNamedAndLeftAlone) {
  SKIP_UNLESS_ROOT();
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "a file");
    Pair p;
    Give(p.folder.path(), 0, 0, 01777);
    for (const fs::path& file : {p.first, p.second}) Give(file, rktest::kOwner, rktest::kOwner, 0644);
    rktest::WriteFile(p.folder / "VAR.DAT.abcdef.tmp", "planted catalogue");
    if (link) {
      fs::create_symlink(p.folder / "VAR.DAT.abcdef.tmp", p.record);
    } else {
      rktest::WriteFile(p.record, "REELKP pair update\n" + p.first.string() + "\n" + p.first.string() +
                                      ".abcdef.tmp\n" + p.second.string() + "\n" + p.second.string() + ".abcdef.tmp\n");
    }
    Give(p.folder / "VAR.DAT.abcdef.tmp", rktest::kOutsider, rktest::kOutsider, 0644);
    Give(p.record, rktest::kOutsider, rktest::kOutsider, 0644);
    const std::string why = link ? " and is no record that this program wrote" : ", who may not write the catalogue";
    EXPECT_EQ(FinishAndSaveAs(rktest::kOwner, {}, p),
              p.record.string() + " belongs to 4003" + why + "; it is left alone|" + "new first / new second");
    EXPECT_EQ(rktest::ReadFile(p.folder / "VAR.DAT.abcdef.tmp"), "planted catalogue");
    EXPECT_TRUE(fs::is_symlink(p.record) || fs::is_regular_file(p.record));
    std::vector<std::string> records;
    for (const auto& entry : fs::directory_iterator(p.folder.path())) {
      std::string name = entry.path().filename().string();
      if (name.rfind("VAR.DAT.pair", 0) == 0) records.push_back(name);
    }
    EXPECT_EQ(records, std::vector<std::string>{"VAR.DAT.pair"}) << "the owner's record went with her save";
  }
}

// Root saving in a user's own folder leaves a link of hers at the record's
// name alone, and says why without blaming her right to the catalogue: she
// owns it, but a link is no record.
TEST(FinishPairAsOthers, TheOwnersLinkAtTheRecordIsNoRecordToRoot) {
  SKIP_UNLESS_ROOT();
  Pair p;
  Give(p.folder.path(), rktest::kOwner, rktest::kOwner, 0755);
  for (const fs::path& file : {p.first, p.second}) Give(file, rktest::kOwner, rktest::kOwner, 0644);
  rktest::TempFolder away;
  fs::create_symlink(away / "leak", p.record);
  Give(p.record, rktest::kOwner, rktest::kOwner, 0644);
  EXPECT_EQ(FinishAndSaveAs(0, {}, p), p.record.string() +
                                           " belongs to 4001 and is no record that this program wrote; it is left "
                                           "alone|new first / new second");
  EXPECT_FALSE(fs::exists(away / "leak")) << "nothing was written through the link";
}

// A group member's save cut short between its renames is completed by the
// owner's next start: its record is that of a user who may write the
// catalogue (its first file is already the member's).
TEST(FinishPairAsOthers, AMembersUpdateCutShortIsCompletedByTheOwner) {
  SKIP_UNLESS_ROOT();
  Pair p;
  Give(p.folder.path(), rktest::kOwner, rktest::kSharedGroup, 02770);
  for (const fs::path& file : {p.first, p.second}) Give(file, rktest::kOwner, rktest::kSharedGroup, 0660);
  std::string cut = rktest::AsUser(rktest::kMember, {rktest::kSharedGroup}, [&] {
    FaultyFileOps ops;
    ops.FailAt(FaultyFileOps::kRename, 3, EIO);  // COUNTERS.DAT's, after the record's and VAR.DAT's
    return p.Save(ops).pending ? std::string("pending") : std::string("not cut");
  });
  ASSERT_EQ(cut, "pending");
  EXPECT_EQ(FinishAndSaveAs(rktest::kOwner, {rktest::kSharedGroup}, p), "|new first / new second");
  EXPECT_FALSE(fs::exists(p.record));
  EXPECT_TRUE(rktest::TemporaryFilesIn(p.folder.path()).empty());
}

}  // namespace
