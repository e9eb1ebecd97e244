// The safe whole-file save: every failure keeps the old file byte for byte and
// leaves no temporary file behind; short and interrupted writes still save.
#include "platform/system/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

using rktest::FaultyFileOps;
namespace fs = std::filesystem;

const std::string kOld = "old catalogue\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";

mode_t ModeOf(const fs::path& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(SaveFile, FaultTable) {
  struct Case {
    const char* name;
    FaultyFileOps::Call call;
    int nth;
    int error;
    bool saved;        // the new bytes are in place
    bool warned;       // saved, with a warning
  } cases[] = {
      {"no room at the first write", FaultyFileOps::kWrite, 1, ENOSPC, false, false},
      {"I/O error at a later write", FaultyFileOps::kWrite, 3, EIO, false, false},
      {"interrupted write", FaultyFileOps::kWrite, 2, EINTR, true, false},
      {"I/O error at the file's sync", FaultyFileOps::kFsync, 1, EIO, false, false},
      {"I/O error at close", FaultyFileOps::kClose, 1, EIO, false, false},
      {"permission refused at rename", FaultyFileOps::kRename, 1, EACCES, false, false},
      {"rename across devices", FaultyFileOps::kRename, 1, EXDEV, false, false},
      {"temporary file refused", FaultyFileOps::kOpen, 1, EACCES, false, false},
      {"the old file cannot be looked at", FaultyFileOps::kStat, 1, EIO, false, false},
      {"I/O error at the folder's sync", FaultyFileOps::kFsync, 2, EIO, true, true},
      {"folder cannot be opened", FaultyFileOps::kOpen, 2, EACCES, true, true},
      {"folder sync not supported", FaultyFileOps::kFsync, 2, EINVAL, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    fs::path file = folder / "VAR.DAT";
    rktest::WriteFile(file, kOld);
    fs::permissions(file, fs::perms(0640));
    FaultyFileOps ops;
    ops.ShortWrites(1000);  // several writes, so that a later one can fail
    ops.FailAt(c.call, c.nth, c.error);

    platform::SaveResult result = platform::SaveFile(ops, file, kNew);

    EXPECT_EQ(result.ok, c.saved);
    EXPECT_EQ(rktest::ReadFile(file), c.saved ? kNew : kOld);
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_FALSE(fs::exists(folder / "VAR.DAT.tmp"));
    EXPECT_EQ(ops.OpenDescriptors(), 0);
    if (!c.saved) {
      EXPECT_EQ(result.error, std::strerror(c.error));
    }
    EXPECT_EQ(!result.warning.empty(), c.warned) << result.warning;
    if (c.warned) {
      EXPECT_NE(result.warning.find(std::strerror(c.error)), std::string::npos);
    }
  }
}

TEST(SaveFile, KeepsTheModeWhereItCanAndSavesWhereItCannot) {
  rktest::TempFolder folder;
  fs::path file = folder / "VAR.DAT";
  rktest::WriteFile(file, kOld);
  fs::permissions(file, fs::perms(0604));
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), file, kNew).ok);
  EXPECT_EQ(ModeOf(file), 0604u);
  FaultyFileOps ops;
  ops.FailAt(FaultyFileOps::kFchmod, 1, EPERM);
  ASSERT_TRUE(platform::SaveFile(ops, file, kOld).ok);
  EXPECT_EQ(rktest::ReadFile(file), kOld);
}

TEST(SaveFile, WritesInShortPiecesUntilAllIsWritten) {
  rktest::TempFolder folder;
  FaultyFileOps ops;
  ops.ShortWrites(7);
  ASSERT_TRUE(platform::SaveFile(ops, folder / "COUNTERS.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), kNew);
  EXPECT_GE(ops.Calls(FaultyFileOps::kWrite), static_cast<int>(kNew.size() / 7));
}

TEST(SaveFile, ALeftoverTemporaryFileDoesNotStopTheSave) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "VAR.DAT", kOld);
  rktest::WriteFile(folder / "VAR.DAT.tmp", "half of an earlier save");
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
  EXPECT_FALSE(fs::exists(folder / "VAR.DAT.tmp"));
}

TEST(SaveFile, ALeftoverTemporaryLinkIsRemovedNotFollowed) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "elsewhere", "keep me");
  fs::create_symlink(folder / "elsewhere", folder / "VAR.DAT.tmp");
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "elsewhere"), "keep me");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
}

TEST(SaveFile, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
  rktest::TempFolder folder;
  fs::create_directories(folder / "data");
  rktest::WriteFile(folder / "data" / "VAR.DAT", kOld);
  fs::create_symlink("data/VAR.DAT", folder / "VAR.DAT");
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_TRUE(fs::is_symlink(folder / "VAR.DAT"));
  EXPECT_EQ(rktest::ReadFile(folder / "data" / "VAR.DAT"), kNew);
  EXPECT_FALSE(fs::exists(folder / "data" / "VAR.DAT.tmp"));
}

TEST(SaveFile, ALoopOfLinksFailsWithoutWritingAnything) {
  rktest::TempFolder folder;
  fs::create_symlink("B", folder / "A");
  fs::create_symlink("A", folder / "B");
  platform::SaveResult result = platform::SaveFile(platform::SystemFileOps(), folder / "A", kNew);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, std::strerror(ELOOP));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(SaveFile, ANewFileIsCreatedAndAFolderInTheWayIsRefused) {
  rktest::TempFolder folder;
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "NEW.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "NEW.DAT"), kNew);
  fs::create_directories(folder / "VAR.DAT");
  EXPECT_FALSE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_TRUE(fs::is_directory(folder / "VAR.DAT"));
}

}  // namespace
