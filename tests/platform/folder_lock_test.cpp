// The folder lock keeps a second program out, by whatever folder it comes to
// the same files, and leaves no file behind.
#include "platform/system/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

// What a separate process gets when it locks the folder with the files: 0 the
// lock, 1 refused as held elsewhere, 2 another failure. A second REELKP is such
// a process.
int ChildLocks(const fs::path& folder, const std::vector<fs::path>& files = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    platform::FolderLock lock(folder, files);
    _exit(lock.ok() ? 0 : lock.held_elsewhere() ? 1 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST(FolderLock, KeepsASecondHolderOutUntilReleased) {
  rktest::TempFolder folder;
  {
    platform::FolderLock lock(folder.path());
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_EQ(ChildLocks(folder.path()), 1);
  }
  EXPECT_EQ(ChildLocks(folder.path()), 0);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(FolderLock, AMissingFolderIsAnErrorNotAHolder) {
  rktest::TempFolder folder;
  platform::FolderLock lock(folder / "nowhere");
  EXPECT_FALSE(lock.ok());
  EXPECT_FALSE(lock.held_elsewhere());
  EXPECT_EQ(lock.busy_folder(), folder / "nowhere");
}

// A second folder holding links to the first one's files reaches the same
// catalogue: its lock is the first folder's.
TEST(FolderLock, FilesReachedThroughLinksAreLockedWhereTheyLie) {
  rktest::TempFolder first, second;
  rktest::WriteFile(first / "VAR.DAT", "v");
  rktest::WriteFile(first / "COUNTERS.DAT", "c");
  for (const char* name : {"VAR.DAT", "COUNTERS.DAT"}) fs::create_symlink(first / name, second / name);
  const std::vector<fs::path> twins = {second / "VAR.DAT", second / "COUNTERS.DAT"};
  {
    platform::FolderLock lock(first.path(), {first / "VAR.DAT", first / "COUNTERS.DAT"});
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_EQ(ChildLocks(second.path(), twins), 1);
    // Refused, it holds nothing: the second folder itself is free.
    EXPECT_EQ(ChildLocks(second.path()), 0);
  }
  {
    platform::FolderLock lock(second.path(), twins);
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_EQ(ChildLocks(first.path()), 1);
    EXPECT_EQ(ChildLocks(second.path()), 1);
  }
  EXPECT_EQ(ChildLocks(first.path()), 0);
  // Only one of the files through a link is enough to be refused.
  fs::remove(second / "VAR.DAT");
  rktest::WriteFile(second / "VAR.DAT", "v");
  platform::FolderLock lock(first.path());
  ASSERT_TRUE(lock.ok());
  EXPECT_EQ(ChildLocks(second.path(), twins), 1);
}

TEST(FolderLock, TheRefusalNamesTheFolderThatIsInUse) {
  rktest::TempFolder first, second;
  rktest::WriteFile(first / "VAR.DAT", "v");
  fs::create_symlink(first / "VAR.DAT", second / "VAR.DAT");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    platform::FolderLock held(first.path());
    char byte = 1;
    (void)!write(ready[1], &byte, 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  (void)!read(ready[0], &byte, 1);
  platform::FolderLock lock(second.path(), {second / "VAR.DAT"});
  EXPECT_FALSE(lock.ok());
  EXPECT_TRUE(lock.held_elsewhere());
  EXPECT_EQ(lock.busy_folder(), first.path());
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The backup folder's lock, taken by the program that holds the data folder,
// may share the lock it already has instead of refusing itself; any other
// second lock in the same program is refused as a second program's would be.
TEST(FolderLock, AFolderThisProgramHoldsIsSharedOnlyWhenAsked) {
  rktest::TempFolder folder;
  platform::FolderLock data(folder.path());
  ASSERT_TRUE(data.ok());
  {
    platform::FolderLock backup(folder.path(), {}, platform::FolderLock::Held::kShared);
    EXPECT_TRUE(backup.ok()) << backup.error();
    platform::FolderLock second(folder.path());
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.held_elsewhere());
  }
  EXPECT_EQ(ChildLocks(folder.path()), 1);
}

}  // namespace
