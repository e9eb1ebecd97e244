// Saving a whole file so that an interruption or a full disk never leaves it
// half written: the new bytes go to a temporary file of this save's own beside
// it (NAME.xxxxxx.tmp, made exclusively), are synced, and are renamed over
// NAME. Every file call goes through FileOps, so that a test can make any one
// of them fail.
//
// A save replaces only what it may: a file made read-only, or one the saving
// user may not write, is refused; a symbolic link at NAME is followed only when
// it belongs to the saving user and leads to a file in NAME's own folder or a
// folder below it (the owner of the folder is not trusted: when root or a
// group member saves there, the owner is the other party); the new file
// keeps the old one's owner, group and permissions. When the owner cannot be
// kept (a save by another member of a shared group) the group is kept, and
// when even the group cannot be kept the save is refused, so that the owner is
// never locked out of the file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The file calls of a save, shaped like the POSIX calls they stand for: -1 and
// errno on failure.
// A name in a folder: its inode and its kind (DT_REG, DT_DIR, DT_LNK, ...;
// DT_UNKNOWN where the filesystem does not say).
struct FolderItem {
  std::string name;
  ino_t inode = 0;
  unsigned char kind = 0;
  bool looked = false;  // st holds what lstat(2) says of it
  struct stat st {};
};

// Which names of a folder being listed to look at as well.
using LookAt = std::function<bool(std::string_view name)>;

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  virtual int Fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int Fstat(int fd, struct stat* st) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int Stat(const char* path, struct stat* st) = 0;
  virtual int Lstat(const char* path, struct stat* st) = 0;
  // Whether the saving user may access path so (faccessat with AT_EACCESS).
  virtual int Access(const char* path, int mode) = 0;
  // The target of a symbolic link, or "" with errno set.
  virtual std::string ReadLink(const char* path) = 0;
  // The path with every link and "." or ".." resolved, or "" with errno set.
  virtual std::string RealPath(const char* path);
  // Six letters or digits that make a temporary file's name this save's own;
  // random, unless a test wants to know them.
  virtual std::string UniqueText();
  // The calls of the history of saves, which keeps files in folders of its own.
  virtual ssize_t Read(int fd, void* data, std::size_t size);
  virtual int Mkdir(const char* path, mode_t mode);
  // A second name for a file (link(2): a symbolic link at from is not followed).
  virtual int Link(const char* from, const char* to);
  virtual int Rmdir(const char* path);
  // The names in a folder, "." and ".." left out, each with what the folder
  // itself says of it: its inode and kind, as readdir(3) gives them.
  // The names look_at picks are looked at through the open folder, as
  // lstat(2) would; a name that cannot be looked at is listed unlooked.
  virtual int ListFolder(const char* path, std::vector<FolderItem>& items, const LookAt& look_at = {});
  virtual int Ftruncate(int fd, off_t size);
  // The names of fd's extended attributes, each ending in a NUL, as flistxattr(2).
  virtual ssize_t Flistxattr(int fd, char* names, std::size_t size);
  // The file's inode flags, as chattr(1) shows them (FS_IOC_GETFLAGS).
  virtual int GetFlags(int fd, int* flags);
  // fcntl(2) F_SETLEASE: a write lease is granted only while no one else has the file open.
  virtual int SetLease(int fd, int type);
  // Asks the system to start writing what fd holds to the disk, without
  // waiting: a hint, which the sync after it makes good.
  virtual int StartWriteback(int fd);
};

// Reads an open file to its end through ops, in pieces, so that the memory
// taken grows with the file, not with the limit: 0, the error of a read, or
// EFBIG where the file holds more than most bytes (text then holds most).
int ReadUpTo(FileOps& ops, int fd, std::size_t most, std::string& text);

// The calls of the running system.
FileOps& SystemFileOps();

struct SaveResult {
  bool ok = false;
  std::string error;    // why the save failed ("No space left on device")
  std::string detail;   // what it was doing, naming the file it concerns, or ""
  std::string warning;  // saved, but the folder could not be synced
};

// Whether a save follows a symbolic link at its name (by the rule above) or
// refuses any, as a file of the program's own bookkeeping does.
enum class Links { kOwnInsideFolder, kNone };

// One save in two steps, for files that are replaced together: Prepare writes
// and syncs the temporary file, Commit renames it over the file. A save that
// is not committed removes its temporary file.
class StagedSave {
 public:
  StagedSave(FileOps& ops, std::filesystem::path path, Links links = Links::kOwnInsideFolder);
  ~StagedSave();
  StagedSave(const StagedSave&) = delete;
  StagedSave& operator=(const StagedSave&) = delete;

  // With meanwhile, the disk is asked to start on the bytes once they are
  // written, and meanwhile runs while it does, before the sync waits for them.
  // A spare is a file of the saver's own that is no longer wanted (with no
  // other name, beside the file or below its folder): where there is one and
  // an old file to replace, it becomes the temporary file, written over, so
  // that the disk neither finds new room for the bytes nor frees the spare's.
  SaveResult Prepare(std::string_view bytes, const std::function<void()>& meanwhile = {},
                     const std::filesystem::path& spare = {});
  // Renames the temporary file into place and removes this program's
  // leftovers of earlier, interrupted saves of the same file. With
  // keep_on_failure, a failed rename leaves the temporary file where it is,
  // for a later attempt to complete. Without sync_folder the caller syncs the
  // folder (SyncFolder) once the other renames that go with this one are made.
  SaveResult Commit(bool keep_on_failure = false, bool sync_folder = true);
  // Syncs the folder of the file, so that a rename lasts; "" or a warning.
  std::string SyncFolder();

  // The file replaced: the path given, or where its symbolic links lead.
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& Temporary() const { return temporary_; }

 private:
  SaveResult Refuse(std::string error, std::string detail = {});
  // Sets target_ to where path_'s links lead, or refuses them.
  SaveResult FollowLinks();
  SaveResult KeepOwnerAndMode(const struct stat& old);
  // The spare opened, closed to others and renamed to a temporary name; -1
  // where it cannot be, with the spare left where it was.
  int TakeSpare(const std::filesystem::path& spare, const std::string& base);
  void Abandon();
  void Unlock();

  FileOps& ops_;
  std::filesystem::path path_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int lock_fd_ = -1;  // held while the temporary file is this save's
  bool follow_links_;
  bool prepared_ = false;
  bool spare_ = false;  // the temporary file was a spare, to be cut to the new bytes
};

// Replaces the file at path with bytes, as above. When the result is not ok,
// the old file is exactly as it was and no temporary file of this save is left.
SaveResult SaveFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes,
                    Links links = Links::kOwnInsideFolder);

// Where the symbolic links at path lead, by the rule above: the file they
// finally name (which need not exist), or path itself when it is no link; or
// the error and its detail, naming the link refused.
struct LinkEnd {
  std::filesystem::path target;
  std::string error, detail;
};
LinkEnd FollowOwnLinks(FileOps& ops, const std::filesystem::path& path);

// The name of a user in the user database, or its number.
std::string UserName(uid_t uid);

// Whether path, taken as it is written, lies in folder or below it.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// Syncs a folder, so that the renames in it last; "" or a warning.
std::string SyncFolder(FileOps& ops, const std::filesystem::path& folder);

// Whether name is the name of a temporary file of a save of `file`:
// FILE.tmp (as earlier versions named it) or FILE.xxxxxx.tmp.
bool IsTemporaryName(const std::string& name, const std::string& file);

}  // namespace platform
