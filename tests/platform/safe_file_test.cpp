// The safe whole-file save: every failure keeps the old file byte for byte and
// leaves no temporary file behind; short and interrupted writes still save.
// What the save may not touch (a read-only file, a link someone else planted,
// another user's temporary file) it leaves alone, and it keeps the old file's
// owner and group.
#include "platform/system/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "tests/support/child.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

using rktest::FaultyFileOps;
namespace fs = std::filesystem;

const std::string kOld = "old catalogue\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Names_ = std::vector<std::string>;

TEST(SaveFile, FaultTable) {
  struct Case {
    const char* name;
    FaultyFileOps::Call call;
    int nth;
    int error;
    bool saved;         // the new bytes are in place
    bool warned;        // saved, with a warning
    const char* doing;  // what the message says was being done with the temporary file
  } cases[] = {
      {"no room at the first write", FaultyFileOps::kWrite, 1, ENOSPC, false, false, "(writing"},
      {"I/O error at a later write", FaultyFileOps::kWrite, 3, EIO, false, false, "(writing"},
      {"interrupted write", FaultyFileOps::kWrite, 2, EINTR, true, false, ""},
      {"I/O error at the file's sync", FaultyFileOps::kFsync, 1, EIO, false, false, "(writing"},
      {"I/O error at close", FaultyFileOps::kClose, 1, EIO, false, false, "(writing"},
      {"permission refused at rename", FaultyFileOps::kRename, 1, EACCES, false, false, "(putting"},
      {"rename across devices", FaultyFileOps::kRename, 1, EXDEV, false, false, "(putting"},
      {"temporary file refused", FaultyFileOps::kOpen, 1, EACCES, false, false, "(making"},
      {"the old file cannot be looked at", FaultyFileOps::kLstat, 2, EIO, false, false, ""},
      {"the old file's access cannot be told", FaultyFileOps::kAccess, 1, EIO, false, false, ""},
      {"I/O error at the folder's sync", FaultyFileOps::kFsync, 2, EIO, true, true, ""},
      {"folder cannot be opened", FaultyFileOps::kOpen, 2, EACCES, true, true, ""},
      {"folder sync not supported", FaultyFileOps::kFsync, 2, EINVAL, true, false, ""},
      {"a disk without owners", FaultyFileOps::kFchown, 1, EINVAL, true, false, ""},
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
    EXPECT_EQ(Names(folder.path()), Names_{"VAR.DAT"});
    EXPECT_EQ(ops.OpenDescriptors(), 0);
    if (!c.saved) {
      EXPECT_EQ(result.error, std::strerror(c.error));
    }
    // A message about the temporary file names it.
    if (*c.doing) {
      EXPECT_EQ(result.detail.rfind(c.doing, 0), 0u) << result.detail;
      EXPECT_NE(result.detail.find("temporary file VAR.DAT."), std::string::npos) << result.detail;
      EXPECT_NE(result.detail.find(".tmp"), std::string::npos) << result.detail;
    } else {
      EXPECT_EQ(result.detail, "");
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

// A spare of the saver's own becomes the temporary file, written over from
// the start and cut to the new bytes, in the old file's mode; anything else
// at the spare's name is left as it is and the save makes a new file.
TEST(StagedSave, ASpareOfTheSaversOwnBecomesTheNewFileCutToItsBytes) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& spare, const fs::path& folder)> make;
    bool used;
  } cases[] = {
      {"a file of the saver's own",
       [](const fs::path& spare, const fs::path&) { rktest::WriteFile(spare, std::string(4 * kNew.size(), 'x')); },
       true},
      {"a file with another name",
       [](const fs::path& spare, const fs::path& folder) {
         rktest::WriteFile(spare, "kept elsewhere too");
         fs::create_hard_link(spare, folder / "elsewhere");
       },
       false},
      {"a symbolic link",
       [](const fs::path& spare, const fs::path& folder) {
         rktest::WriteFile(folder / "elsewhere", "not the spare's own");
         fs::create_symlink(folder / "elsewhere", spare);
       },
       false},
      {"a folder", [](const fs::path& spare, const fs::path&) { fs::create_directory(spare); }, false},
      {"nothing", [](const fs::path&, const fs::path&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    const fs::path file = folder / "VAR.DAT", spare = folder / "HISTORY" / "._spare";
    fs::create_directory(folder / "HISTORY");
    rktest::WriteFile(file, kOld);
    fs::permissions(file, fs::perms(0640));
    c.make(spare, folder.path());
    struct stat before {};
    const bool had = ::lstat(spare.c_str(), &before) == 0;
    platform::StagedSave save(platform::SystemFileOps(), file);
    ASSERT_TRUE(save.Prepare(kNew, {}, spare).ok);
    ASSERT_TRUE(save.Commit().ok);
    EXPECT_EQ(rktest::ReadFile(file), kNew);
    EXPECT_EQ(ModeOf(file), 0640u);
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(had && now.st_ino == before.st_ino, c.used);
    EXPECT_EQ(fs::exists(fs::symlink_status(spare)), had && !c.used);
    EXPECT_TRUE(rktest::TemporaryFilesIn(folder.path()).empty());
  }
}

// Where there is no old file to replace, the spare waits: a new file takes
// the umask's mode, which the spare's would not.
TEST(StagedSave, ASpareWaitsWhereThereIsNoOldFile) {
  rktest::TempFolder folder;
  const fs::path spare = folder / "._spare";
  rktest::WriteFile(spare, "room");
  platform::StagedSave save(platform::SystemFileOps(), folder / "VAR.DAT");
  ASSERT_TRUE(save.Prepare(kNew, {}, spare).ok);
  ASSERT_TRUE(save.Commit().ok);
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
  EXPECT_EQ(rktest::ReadFile(spare), "room");
}

// A spare was once the data file: whoever opened it then and holds it open
// still, in this process or another, must not reach the new catalogue
// through it. Such a spare waits, and the save makes a new file.
TEST(StagedSave, ASpareThatIsStillOpenSomewhereWaits) {
  for (const char* where : {"this process", "another process"}) {
    SCOPED_TRACE(where);
    rktest::TempFolder folder;
    const fs::path file = folder / "VAR.DAT", spare = folder / "._spare";
    rktest::WriteFile(file, kOld);
    rktest::WriteFile(spare, "the catalogue of long ago");
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    pid_t holder = -1;
    int held = -1;
    if (std::string_view(where) == "this process") {
      held = ::open(spare.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(held, 0);
    } else {
      holder = ::fork();
      ASSERT_GE(holder, 0);
      if (holder == 0) {
        int fd = ::open(spare.c_str(), O_RDONLY);
        char ready = fd >= 0 ? 'y' : 'n';
        (void)!::write(pipe_fds[1], &ready, 1);
        ::pause();
        ::_exit(0);
      }
      char ready = 0;
      ASSERT_EQ(::read(pipe_fds[0], &ready, 1), 1);
      ASSERT_EQ(ready, 'y');
    }
    struct stat before {};
    ASSERT_EQ(::stat(spare.c_str(), &before), 0);
    platform::StagedSave save(platform::SystemFileOps(), file);
    ASSERT_TRUE(save.Prepare(kNew, {}, spare).ok);
    ASSERT_TRUE(save.Commit().ok);
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, before.st_ino);
    EXPECT_EQ(rktest::ReadFile(file), kNew);
    EXPECT_EQ(rktest::ReadFile(spare), "the catalogue of long ago");
    if (held >= 0) ::close(held);
    if (holder > 0) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    // Once no one holds it, the next save takes it.
    struct stat spare_now {};
    ASSERT_EQ(::stat(spare.c_str(), &spare_now), 0);
    platform::StagedSave next(platform::SystemFileOps(), file);
    ASSERT_TRUE(next.Prepare(kOld, {}, spare).ok);
    ASSERT_TRUE(next.Commit().ok);
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, spare_now.st_ino);
    EXPECT_EQ(rktest::ReadFile(file), kOld);
  }
}

// A spare carries its access list, attributes and flags, which a file made
// afresh would not have: such a spare waits, and the save makes a new file.
TEST(StagedSave, ASpareWithAnAccessListOrAttributeWaits) {
  // nobody may read it: owner rw-, nobody r--, group ---, mask r--, others ---.
  const std::uint32_t access_list[] = {2,          0x00060001, 0xffffffff, 0x00040002, 65534,     0x00000004,
                                       0xffffffff, 0x00040010, 0xffffffff, 0x00000020, 0xffffffff};
  const struct Case {
    const char* name;
    const char* attribute;
    const void* value;
    std::size_t size;
    int flags;
  } cases[] = {
      {"an access list", "system.posix_acl_access", access_list, sizeof access_list, 0},
      {"a user's attribute", "user.note", "kept", 4, 0},
      {"no dump", nullptr, nullptr, 0, FS_NODUMP_FL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    const fs::path file = folder / "VAR.DAT", spare = folder / "._spare";
    rktest::WriteFile(file, kOld);
    fs::permissions(file, fs::perms(0640));
    rktest::WriteFile(spare, "room");
    if (c.attribute) {
      ASSERT_EQ(::setxattr(spare.c_str(), c.attribute, c.value, c.size, 0), 0) << std::strerror(errno);
    }
    if (c.flags) {
      const int fd = ::open(spare.c_str(), O_RDONLY);
      int flags = c.flags;
      ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << std::strerror(errno);
      ::close(fd);
    }
    platform::StagedSave save(platform::SystemFileOps(), file);
    ASSERT_TRUE(save.Prepare(kNew, {}, spare).ok);
    ASSERT_TRUE(save.Commit().ok);
    EXPECT_EQ(rktest::ReadFile(file), kNew);
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(::listxattr(file.c_str(), nullptr, 0), 0);
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    EXPECT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
    ::close(fd);
    EXPECT_EQ(flags & FS_NODUMP_FL, 0);
    EXPECT_EQ(rktest::ReadFile(spare), "room");
  }
}

// Others may open the spare while it has a name beside the file: by then its
// mode lets no one but the saver in, whatever mode it waited in.
TEST(StagedSave, ASpareIsClosedToOthersBeforeItComesBesideTheFile) {
  struct WatchedOps : FaultyFileOps {
    mode_t moved_in = 0;
    int Rename(const char* from, const char* to) override {
      struct stat st {};
      if (std::string_view(to).ends_with(".tmp") && ::lstat(from, &st) == 0) moved_in = st.st_mode & 07777;
      return FaultyFileOps::Rename(from, to);
    }
  } ops;
  rktest::TempFolder folder;
  const fs::path file = folder / "VAR.DAT", spare = folder / "._spare";
  rktest::WriteFile(file, kOld);
  fs::permissions(file, fs::perms(0600));
  rktest::WriteFile(spare, "an older, open catalogue");
  fs::permissions(spare, fs::perms(0666));
  struct stat room {};
  ASSERT_EQ(::lstat(spare.c_str(), &room), 0);
  platform::StagedSave save(ops, file);
  ASSERT_TRUE(save.Prepare(kNew, {}, spare).ok);
  EXPECT_EQ(ops.moved_in, 0600u);
  ASSERT_TRUE(save.Commit().ok);
  struct stat now {};
  ASSERT_EQ(::stat(file.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, room.st_ino);
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(rktest::ReadFile(file), kNew);
  EXPECT_EQ(ops.OpenDescriptors(), 0);
}

// The one bounded reader: a file that ends at the limit is whole, one byte
// more is too large (the limit's worth kept), and a failing read says why.
TEST(ReadUpTo, ReadsToTheEndWithinItsLimit) {
  struct Case {
    std::size_t size, most;
    bool fail;
    int error;
  } cases[] = {{0, 10, false, 0},
               {40000, 40000, false, 0},
               {40001, 40000, false, EFBIG},
               {5, 4, false, EFBIG},
               {100, 1000, true, EIO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, at most " << c.most);
    rktest::TempFolder folder;
    std::string bytes(c.size, 'b');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    rktest::WriteFile(folder / "file", bytes);
    FaultyFileOps ops;
    if (c.fail) ops.FailAt(FaultyFileOps::kRead, 1, EIO);
    int fd = ops.Open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    std::string text = "left over";
    EXPECT_EQ(platform::ReadUpTo(ops, fd, c.most, text), c.error);
    ops.Close(fd);
    if (!c.fail) {
      EXPECT_EQ(text, bytes.substr(0, c.most));
    }
  }
}

TEST(SaveFile, WritesInShortPiecesUntilAllIsWritten) {
  rktest::TempFolder folder;
  FaultyFileOps ops;
  ops.ShortWrites(7);
  ASSERT_TRUE(platform::SaveFile(ops, folder / "COUNTERS.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), kNew);
  EXPECT_GE(ops.Calls(FaultyFileOps::kWrite), static_cast<int>(kNew.size() / 7));
}

// What interrupted saves of this user left is removed by the next save; what
// merely looks like it is not.
TEST(SaveFile, LeftoverTemporaryFilesOfOurOwnAreRemovedByTheNextSave) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "VAR.DAT", kOld);
  for (const char* leftover : {"VAR.DAT.tmp", "VAR.DAT.k3j9x2.tmp", "VAR.DAT.000000.tmp"}) {
    rktest::WriteFile(folder / leftover, "half of an earlier save");
  }
  for (const char* other : {"VAR.DAT.K3J9X2.tmp", "VAR.DAT.k3j9x.tmp", "VAR.DAT.tmp.old", "COUNTERS.DAT.abcdef.tmp"}) {
    rktest::WriteFile(folder / other, "not a leftover of VAR.DAT");
  }
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
  EXPECT_EQ(Names(folder.path()), (Names_{"COUNTERS.DAT.abcdef.tmp", "VAR.DAT", "VAR.DAT.K3J9X2.tmp",
                                          "VAR.DAT.k3j9x.tmp", "VAR.DAT.tmp.old"}));
}

TEST(SaveFile, ALeftoverTemporaryLinkIsNotFollowed) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "elsewhere", "keep me");
  fs::create_symlink(folder / "elsewhere", folder / "VAR.DAT.tmp");
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kNew).ok);
  EXPECT_EQ(rktest::ReadFile(folder / "elsewhere"), "keep me");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
}

// Each save has a temporary file of its own: two saves under way at once do
// not meet, and the one committed last is the file.
TEST(SaveFile, EachSaveHasATemporaryFileOfItsOwn) {
  rktest::TempFolder folder;
  platform::StagedSave first(platform::SystemFileOps(), folder / "VAR.DAT");
  platform::StagedSave second(platform::SystemFileOps(), folder / "VAR.DAT");
  ASSERT_TRUE(first.Prepare("first").ok);
  ASSERT_TRUE(second.Prepare("second").ok);
  EXPECT_NE(first.Temporary(), second.Temporary());
  EXPECT_TRUE(platform::IsTemporaryName(first.Temporary().filename().string(), "VAR.DAT"));
  ASSERT_TRUE(second.Commit().ok);
  ASSERT_TRUE(first.Commit().ok);
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), "first");
  EXPECT_EQ(Names(folder.path()), Names_{"VAR.DAT"});
}

// A file made read-only is the user's word that it must not change; root
// keeps to it too.
TEST(SaveFile, AReadOnlyFileIsNotReplaced) {
  for (mode_t mode : {0444, 0400, 0440}) {
    SCOPED_TRACE(mode);
    rktest::TempFolder folder;
    rktest::WriteFile(folder / "RKCON.VID", "MONO\r\n");
    fs::permissions(folder / "RKCON.VID", fs::perms(mode));
    platform::SaveResult result = platform::SaveFile(platform::SystemFileOps(), folder / "RKCON.VID", "COLOR\r\n");
    EXPECT_FALSE(result.ok);
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    EXPECT_EQ(result.error, std::string("it is read-only (mode ") + octal + ")");
    EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), "MONO\r\n");
    EXPECT_EQ(ModeOf(folder / "RKCON.VID"), mode);
    EXPECT_EQ(Names(folder.path()), Names_{"RKCON.VID"});
  }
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

// What another user owns, for the tests below, which act as several users.
#define SKIP_UNLESS_ROOT() \
  if (!rktest::CanActAsOthers()) GTEST_SKIP() << "acting as other users needs root; these tests run in CI as root"

struct Owned {
  uid_t uid;
  gid_t gid;
};

Owned OwnerOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return {st.st_uid, st.st_gid};
}

void Give(const fs::path& path, uid_t uid, gid_t gid) { ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path; }

// Saves as a user, telling "saved" or the error, with the detail after it.
std::string SaveAs(uid_t uid, const std::vector<gid_t>& groups, const fs::path& file) {
  return rktest::AsUser(uid, groups, [&] {
    platform::SaveResult result = platform::SaveFile(platform::SystemFileOps(), file, kNew);
    return result.ok ? std::string("saved") : result.error + (result.detail.empty() ? "" : " " + result.detail);
  });
}

// A shared folder of the group: the owner's VAR.DAT, mode 0660.
struct SharedFolder {
  SharedFolder() {
    Give(folder.path(), rktest::kOwner, rktest::kSharedGroup);
    fs::permissions(folder.path(), fs::perms(0770));
    rktest::WriteFile(file, kOld);
    Give(file, rktest::kOwner, rktest::kSharedGroup);
    fs::permissions(file, fs::perms(0660));
  }
  rktest::TempFolder folder;
  fs::path file = folder / "VAR.DAT";
};

TEST(SaveFileAsOthers, RootKeepsTheOwnerAndGroup) {
  SKIP_UNLESS_ROOT();
  SharedFolder shared;
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), shared.file, kNew).ok);
  EXPECT_EQ(OwnerOf(shared.file).uid, rktest::kOwner);
  EXPECT_EQ(OwnerOf(shared.file).gid, rktest::kSharedGroup);
  EXPECT_EQ(ModeOf(shared.file), 0660u);
}

// Another member of the group cannot give the file to its owner, but keeps
// the group, so that the owner can still read and write it.
TEST(SaveFileAsOthers, AnotherMemberOfTheGroupKeepsTheGroup) {
  SKIP_UNLESS_ROOT();
  SharedFolder shared;
  ASSERT_EQ(SaveAs(rktest::kMember, {rktest::kSharedGroup}, shared.file), "saved");
  EXPECT_EQ(rktest::ReadFile(shared.file), kNew);
  EXPECT_EQ(OwnerOf(shared.file).uid, rktest::kMember);
  EXPECT_EQ(OwnerOf(shared.file).gid, rktest::kSharedGroup);
  EXPECT_EQ(ModeOf(shared.file), 0660u);
  EXPECT_EQ(SaveAs(rktest::kOwner, {rktest::kSharedGroup}, shared.file), "saved");
}

TEST(SaveFileAsOthers, WhatTheUserMayNotKeepOrWriteIsRefused) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char* name;
    mode_t folder_mode, file_mode;
    uid_t saver;
    std::vector<gid_t> groups;
    std::string says;
  } cases[] = {
      // The file could be written, but not given its group: the owner would lose it.
      {"a user outside the group, in a folder open to all",
       0777,
       0666,
       rktest::kOutsider,
       {},
       "its group 4000 cannot be kept by 4003 (the file would no longer belong to 4001's group)"},
      // The folder lets the member replace the file its mode keeps from them.
      {"a member the file's mode keeps out",
       0770,
       0640,
       rktest::kMember,
       {rktest::kSharedGroup},
       "you may not write it (it belongs to 4001)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedFolder shared;
    fs::permissions(shared.folder.path(), fs::perms(c.folder_mode));
    fs::permissions(shared.file, fs::perms(c.file_mode));
    EXPECT_EQ(SaveAs(c.saver, c.groups, shared.file), c.says);
    EXPECT_EQ(rktest::ReadFile(shared.file), kOld);
    EXPECT_EQ(OwnerOf(shared.file).uid, rktest::kOwner);
    EXPECT_EQ(Names(shared.folder.path()), Names_{"VAR.DAT"});
  }
}

// A link is followed only when it is the saver's own and leads inside the
// folder of the name: not one of another user's, not even of the folder's
// owner (the other party when root or a member saves there), and not one that
// leads out of the folder.
TEST(SaveFileAsOthers, OnlyTheSaversOwnLinkInsideTheFolderIsFollowed) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char* name;
    uid_t folder_owner, link_owner;
    bool inside;  // the link leads to a file in a folder below its own
    std::string says;
  } cases[] = {
      {"planted by another user", 0, rktest::kOutsider, true, "the symbolic link @ belongs to 4003"},
      {"the folder owner's, for root", rktest::kOwner, rktest::kOwner, true, "the symbolic link @ belongs to 4001"},
      {"the saver's own, leading out of the folder", rktest::kOwner, 0, false,
       "the symbolic link @ leads out of its folder, to "},
      {"the saver's own, inside the folder", rktest::kOwner, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder, away;
    Give(folder.path(), c.folder_owner, c.folder_owner);
    fs::permissions(folder.path(), fs::perms(01777));
    fs::path lands = c.inside ? folder / "data" / "precious" : away / "precious";
    fs::create_directories(lands.parent_path());
    rktest::WriteFile(lands, kOld);
    fs::create_symlink(lands, folder / "COUNTERS.DAT");
    Give(folder / "COUNTERS.DAT", c.link_owner, c.link_owner);
    platform::SaveResult result = platform::SaveFile(platform::SystemFileOps(), folder / "COUNTERS.DAT", kNew);
    bool followed = c.says.empty();
    EXPECT_EQ(result.ok, followed);
    EXPECT_EQ(rktest::ReadFile(lands), followed ? kNew : kOld);
    EXPECT_TRUE(fs::is_symlink(folder / "COUNTERS.DAT"));
    EXPECT_EQ(Names(lands.parent_path()), Names_{"precious"});
    if (!followed) {
      std::string says = c.says;
      says.replace(says.find('@'), 1, (folder / "COUNTERS.DAT").string());
      EXPECT_EQ(result.error.rfind(says, 0), 0u) << result.error;
      EXPECT_EQ(result.detail, "(a link is followed only when it is yours and leads inside its own folder)");
    }
  }
}

// A file of the program's own bookkeeping is never reached through a link,
// whoever made it.
TEST(SaveFile, ASaveThatTakesNoLinksRefusesEvenTheUsersOwn) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "elsewhere", kOld);
  fs::create_symlink("elsewhere", folder / "VAR.DAT.pair");
  platform::SaveResult result =
      platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT.pair", kNew, platform::Links::kNone);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind("it is a symbolic link", 0), 0u) << result.error;
  EXPECT_EQ(rktest::ReadFile(folder / "elsewhere"), kOld);
  EXPECT_EQ(Names(folder.path()), (Names_{"VAR.DAT.pair", "elsewhere"}));
}

TEST(IsInside, TakesThePathAsWritten) {
  EXPECT_TRUE(platform::IsInside("/a/b/c", "/a/b"));
  EXPECT_TRUE(platform::IsInside("/a/b", "/a/b/"));
  EXPECT_FALSE(platform::IsInside("/a/bc", "/a/b"));
  EXPECT_FALSE(platform::IsInside("/a/b/../c", "/a/b"));
  EXPECT_FALSE(platform::IsInside("/a", "/a/b"));
}

// Another user's file at a temporary name, in a folder all may write to, is
// neither in the way nor taken away.
TEST(SaveFileAsOthers, AnotherUsersTemporaryFileIsLeftAlone) {
  SKIP_UNLESS_ROOT();
  rktest::TempFolder folder;
  fs::permissions(folder.path(), fs::perms(01777));
  rktest::WriteFile(folder / "VAR.DAT", kOld);
  Give(folder / "VAR.DAT", rktest::kOwner, rktest::kOwner);
  for (const char* planted : {"VAR.DAT.tmp", "VAR.DAT.abc123.tmp"}) {
    rktest::WriteFile(folder / planted, "someone else's");
    Give(folder / planted, rktest::kOutsider, rktest::kOutsider);
  }
  ASSERT_EQ(SaveAs(rktest::kOwner, {}, folder / "VAR.DAT"), "saved");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), kNew);
  ASSERT_TRUE(platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", kOld).ok);
  EXPECT_EQ(Names(folder.path()), (Names_{"VAR.DAT", "VAR.DAT.abc123.tmp", "VAR.DAT.tmp"}));
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT.tmp"), "someone else's");
}

}  // namespace
