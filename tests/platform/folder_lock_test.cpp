// The folder lock keeps a second program out, by whatever folder it comes to
// the same files, and leaves no file behind.
#include "platform/system/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

// What a separate process gets when it locks the folder with the files: 0 the
// lock, 1 refused as held elsewhere, 2 another failure. A second REELKP is such
// a process.
int ChildLocks(const fs::path& folder, const std::vector<fs::path>& files = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    int got = 3;
    {
      platform::FolderLock lock(folder, files);
      got = lock.ok() ? 0 : lock.held_elsewhere() ? 1 : 2;
    }
    _exit(got);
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

// Two folders whose files are hard links of each other hold one catalogue
// under two locks: the start is refused, naming the file, before a save
// parts the names and splits the catalogue.
TEST(FolderLock, ADataFileWithMoreThanOneNameIsRefusedByName) {
  rktest::TempFolder first, second;
  rktest::WriteFile(first / "VAR.DAT", "v");
  fs::create_hard_link(first / "VAR.DAT", second / "VAR.DAT");
  platform::FolderLock lock(second.path(), {second / "VAR.DAT", second / "COUNTERS.DAT"});
  EXPECT_FALSE(lock.ok());
  EXPECT_FALSE(lock.held_elsewhere());
  EXPECT_EQ(lock.error().rfind("VAR.DAT has other names (hard links) outside its folder", 0), 0u) << lock.error();
  EXPECT_EQ(ChildLocks(second.path()), 0) << "nothing stays locked";
  EXPECT_EQ(ChildLocks(first.path()), 0);
  // Names in the folders below its own (the history keeps its pairs so) are the catalogue's own.
  fs::remove(second / "VAR.DAT");
  fs::create_directories(first / "HISTORY" / "1");
  fs::create_hard_link(first / "VAR.DAT", first / "HISTORY" / "1" / "VAR.DAT");
  EXPECT_TRUE(platform::FolderLock(first.path(), {first / "VAR.DAT"}).ok());
}

#define SKIP_UNLESS_ROOT() \
  if (!rktest::CanActAsOthers()) GTEST_SKIP() << "acting as other users needs root; these tests run in CI as root"

// Another user's process holding what it can of a folder until the object
// ends: the folder's own flock, the program's lock, a read lock on each file it
// can open there, and a write lock on each it can open for writing.
class HeldByUser : public rktest::HeldInChild {
 public:
  HeldByUser(uid_t uid, const std::vector<gid_t>& groups, const fs::path& folder)
      : HeldInChild([&](const Hold& hold) {
          if (!rktest::BecomeUser(uid, groups)) return;
          int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
          if (dir >= 0) ::flock(dir, LOCK_EX | LOCK_NB);
          platform::FolderLock lock(folder);
          for (const auto& entry : fs::directory_iterator(folder)) {
            for (auto [flags, type] : {std::pair{O_RDONLY, F_RDLCK}, std::pair{O_WRONLY, F_WRLCK}}) {
              int fd = ::open(entry.path().c_str(), flags | O_NONBLOCK);
              struct flock whole {};
              whole.l_type = static_cast<short>(type);
              if (fd >= 0) ::fcntl(fd, F_OFD_SETLK, &whole);
            }
          }
          hold(lock.ok());
        }) {}
  bool took_the_lock() const { return ok(); }
};

// "locked", "in use", or the error, with the warning after a "|".
std::string LockAs(uid_t uid, const std::vector<gid_t>& groups, const fs::path& folder) {
  return rktest::AsUser(uid, groups, [&] {
    platform::FolderLock lock(folder, {folder / "VAR.DAT", folder / "COUNTERS.DAT"});
    std::string said = lock.ok() ? "locked" : lock.held_elsewhere() ? "in use" : lock.error();
    return lock.warning().empty() ? said : said + "|" + lock.warning();
  });
}

void Give(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
  fs::permissions(path, fs::perms(mode));
}

// A catalogue of the owner's in a folder of the given mode, the files readable by all.
void OwnersCatalogue(const rktest::TempFolder& folder, mode_t mode) {
  Give(folder.path(), rktest::kOwner, rktest::kSharedGroup, mode);
  for (const char* name : {"VAR.DAT", "COUNTERS.DAT"}) {
    rktest::WriteFile(folder / name, "x");
    Give(folder / name, rktest::kOwner, rktest::kSharedGroup, 0664);
  }
}

// Someone who may only read the catalogue holds nothing that keeps its owner
// out, whatever locks he takes.
TEST(FolderLockAsOthers, AUserWhoMayOnlyReadCannotLockTheOwnerOut) {
  SKIP_UNLESS_ROOT();
  rktest::TempFolder folder;
  OwnersCatalogue(folder, 0755);
  HeldByUser reader(rktest::kOutsider, {}, folder.path());
  EXPECT_EQ(LockAs(rktest::kOwner, {}, folder.path()), "locked");
}

// Those who may write the catalogue (the members of a group folder) keep each
// other out, and the lock file goes with the last holder.
TEST(FolderLockAsOthers, ThoseWhoMayWriteKeepEachOtherOut) {
  SKIP_UNLESS_ROOT();
  rktest::TempFolder folder;
  OwnersCatalogue(folder, 02770);
  {
    HeldByUser member(rktest::kMember, {rktest::kSharedGroup}, folder.path());
    ASSERT_TRUE(member.took_the_lock());
    EXPECT_EQ(LockAs(rktest::kOwner, {rktest::kSharedGroup}, folder.path()), "in use");
    struct stat lock {};
    ASSERT_EQ(::stat((folder / platform::kLockFile).c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, 0220u) << "only the writers may open it, and none may read it";
  }
  EXPECT_EQ(LockAs(rktest::kOwner, {rktest::kSharedGroup}, folder.path()), "locked");
  EXPECT_FALSE(fs::exists(folder / platform::kLockFile));
}

// In a folder open to all, a lock file that another user planted is named
// with its owner, and the owner goes on without the lock.
TEST(FolderLockAsOthers, APlantedLockFileIsNamedAndDoesNotKeepTheOwnerOut) {
  SKIP_UNLESS_ROOT();
  rktest::TempFolder folder;
  OwnersCatalogue(folder, 01777);
  Give(folder.path(), 0, 0, 01777);
  rktest::WriteFile(folder / platform::kLockFile, "");
  Give(folder / platform::kLockFile, rktest::kOutsider, rktest::kOutsider, 0666);
  HeldByUser planter(rktest::kOutsider, {}, folder.path());
  EXPECT_EQ(LockAs(rktest::kOwner, {}, folder.path()),
            "locked|" + (folder / platform::kLockFile).string() +
                " belongs to 4003, who could have planted it: the catalogue is used without its lock");
}

// Root entering a user's own folder leaves, when it is killed, a lock file
// that the owner can still open and lock: it is given to the folder's owner,
// where a file of root's that she could not open would leave her every start
// without the lock.
TEST(FolderLockAsOthers, ALockFileRootLeavesInAUsersFolderIsHers) {
  SKIP_UNLESS_ROOT();
  rktest::TempFolder folder;
  OwnersCatalogue(folder, 0755);
  pid_t killed = ::fork();
  if (killed == 0) {
    platform::FolderLock lock(folder.path(), {folder / "VAR.DAT"});
    ::_exit(lock.ok() ? 0 : 1);  // ends as a killed program would, leaving the file
  }
  int status = 0;
  ::waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat left {};
  ASSERT_EQ(::stat((folder / platform::kLockFile).c_str(), &left), 0);
  EXPECT_EQ(left.st_uid, rktest::kOwner);
  EXPECT_EQ(LockAs(rktest::kOwner, {}, folder.path()), "locked");
}

}  // namespace
