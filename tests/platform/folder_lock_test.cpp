// The data folder lock keeps a second program out and leaves no file behind.
#include "platform/system/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/rig.h"

namespace {

// Whether a separate process could take the lock (flock locks are per open file,
// so a second lock in this process would be a different holder too, but a child
// shows what a second REELKP sees).
bool ChildCanLock(const std::filesystem::path& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    platform::FolderLock lock(folder);
    _exit(lock.ok() ? 0 : lock.held_elsewhere() ? 1 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLock, KeepsASecondHolderOutUntilReleased) {
  rktest::TempFolder folder;
  {
    platform::FolderLock lock(folder.path());
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_FALSE(ChildCanLock(folder.path()));
    platform::FolderLock second(folder.path());
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.held_elsewhere());
  }
  EXPECT_TRUE(ChildCanLock(folder.path()));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(FolderLock, AMissingFolderIsAnErrorNotAHolder) {
  rktest::TempFolder folder;
  platform::FolderLock lock(folder / "nowhere");
  EXPECT_FALSE(lock.ok());
  EXPECT_FALSE(lock.held_elsewhere());
}

}  // namespace
