// The safe whole-file save and the system's file calls.
#include "platform/system/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace platform {
namespace {

class SystemOps : public FileOps {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
  int Fsync(int fd) override { return ::fsync(fd); }
  int Close(int fd) override { return ::close(fd); }
  int Fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int Fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  int Fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  int Unlink(const char* path) override { return ::unlink(path); }
  int Stat(const char* path, struct stat* st) override { return ::stat(path, st); }
  int Lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
  int Access(const char* path, int mode) override { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }
  std::string ReadLink(const char* path) override {
    std::string target(256, '\0');
    for (;;) {
      ssize_t n = ::readlink(path, target.data(), target.size());
      if (n < 0) return {};
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        return target;
      }
      target.resize(target.size() * 2);
    }
  }
};

constexpr std::size_t kUniqueLength = 6;
constexpr const char kUniqueLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string ErrorText(int error) { return std::strerror(error); }

constexpr const char* kLinkRule = "(a link is followed only when it is yours and leads inside its own folder)";

std::string GroupName(gid_t gid) {
  struct group entry {
  }, *found = nullptr;
  char buffer[1024];
  if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->gr_name;
  return std::to_string(gid);
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Writes all of bytes, going on after short writes and interruptions.
int WriteAll(FileOps& ops, int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // no progress: give up rather than spin
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncFd(FileOps& ops, int fd) {
  for (;;) {
    if (ops.Fsync(fd) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// A save holds a lock on its temporary file from its making to its rename,
// so that a temporary file of a save still under way is never taken for a
// leftover. These calls are outside FileOps: they guard the save, and are not
// part of what it writes.
int LockTemporary(const std::filesystem::path& temporary) {
  int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

bool InUse(const std::filesystem::path& temporary) {
  int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return true;
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

// Removes what interrupted saves of target by this user left beside it. A
// temporary file of another user's is not ours to take away, nor one that a
// save is still writing.
void RemoveLeftovers(FileOps& ops, const std::filesystem::path& target) {
  const std::string file = target.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& entry = it->path();
    if (!IsTemporaryName(entry.filename().string(), file)) continue;
    struct stat st {};
    if (ops.Lstat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !InUse(entry)) {
      ops.Unlink(entry.c_str());
    }
  }
}

// True where fd's file carries no extended attribute but its security label:
// an access list or attribute of a spare's would pass to the new file, which
// a file made afresh takes from its folder.
bool OnlyItsLabel(FileOps& ops, int fd) {
  char names[256];
  ssize_t size = ops.Flistxattr(fd, names, sizeof names);
  if (size < 0) return errno == ENOTSUP;
  constexpr std::string_view kLabel("security.selinux", sizeof "security.selinux");
  return size == 0 || std::string_view(names, static_cast<std::size_t>(size)) == kLabel;
}

// True where fd's file has none of the flags chattr(1) sets: a spare's would
// pass to the new file (no dump would back it up, say).
bool NoFlagsSet(FileOps& ops, int fd) {
  constexpr int kSetByUsers = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL | FS_APPEND_FL |
                              FS_NODUMP_FL | FS_NOATIME_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL |
                              FS_NOCOMP_FL | FS_PROJINHERIT_FL;
  int flags = 0;
  if (ops.GetFlags(fd, &flags) != 0) return errno == ENOTTY || errno == ENOTSUP || errno == EINVAL;
  return (flags & kSetByUsers) == 0;
}

// True where no one but this save has fd's file open: a spare was once the
// data file, and whoever opened it then, and holds it open still, must not
// reach the new catalogue through it.
bool OpenNowhereElse(FileOps& ops, int fd) {
  if (ops.SetLease(fd, F_WRLCK) != 0) return false;
  ops.SetLease(fd, F_UNLCK);
  return true;
}

}  // namespace

std::string UserName(uid_t uid) {
  struct passwd entry {
  }, *found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

std::string FileOps::RealPath(const char* path) {
  char* real = ::realpath(path, nullptr);
  if (!real) return {};
  std::string text(real);
  std::free(real);
  return text;
}

LinkEnd FollowOwnLinks(FileOps& ops, const std::filesystem::path& path) {
  LinkEnd end{path, {}, {}};
  int hops = 0;
  for (;; ++hops) {
    if (hops == 40) return {path, ErrorText(ELOOP), {}};
    struct stat link {};
    if (ops.Lstat(end.target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    if (link.st_uid != ::geteuid()) {
      return {path, "the symbolic link " + end.target.string() + " belongs to " + UserName(link.st_uid), kLinkRule};
    }
    std::string next = ops.ReadLink(end.target.c_str());
    if (next.empty()) return {path, ErrorText(errno ? errno : EINVAL), {}};
    std::filesystem::path step(next);
    end.target = step.is_absolute() ? step : FolderOf(end.target) / step;
  }
  if (hops == 0) return end;
  // Where the links lead, with every folder link on the way resolved: it must
  // lie in the folder of the name, or in a folder below it.
  std::string tree = ops.RealPath(FolderOf(path).c_str());
  std::string lands = ops.RealPath(FolderOf(end.target).c_str());
  if (tree.empty() || lands.empty()) return {path, ErrorText(errno ? errno : ENOENT), {}};
  std::filesystem::path real = std::filesystem::path(lands) / end.target.filename();
  if (!IsInside(real, tree)) {
    return {path, "the symbolic link " + path.string() + " leads out of its folder, to " + real.string(), kLinkRule};
  }
  end.target = real;
  return end;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::filesystem::path inner = path.lexically_normal(), outer = folder.lexically_normal();
  auto in = inner.begin();
  for (auto out = outer.begin(); out != outer.end(); ++out, ++in) {
    if (out->empty() && std::next(out) == outer.end()) break;  // a trailing slash
    if (in == inner.end() || *in != *out) return false;
  }
  for (; in != inner.end(); ++in) {
    if (*in == "..") return false;
  }
  return true;
}

std::string FileOps::UniqueText() {
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kUniqueLetters - 2);
  std::string part;
  for (std::size_t i = 0; i < kUniqueLength; ++i) part += kUniqueLetters[pick(source)];
  return part;
}

ssize_t FileOps::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
int FileOps::Mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int FileOps::Link(const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }
int FileOps::Rmdir(const char* path) { return ::rmdir(path); }
int FileOps::Ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
ssize_t FileOps::Flistxattr(int fd, char* names, std::size_t size) { return ::flistxattr(fd, names, size); }
int FileOps::GetFlags(int fd, int* flags) { return ::ioctl(fd, FS_IOC_GETFLAGS, flags); }
int FileOps::SetLease(int fd, int type) { return ::fcntl(fd, F_SETLEASE, type); }
int FileOps::StartWriteback(int fd) { return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int FileOps::ListFolder(const char* path, std::vector<FolderItem>& items, const LookAt& look_at) {
  items.clear();
  DIR* folder = ::opendir(path);
  if (!folder) return -1;
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderItem& item = items.emplace_back(FolderItem{std::string(name), entry->d_ino, entry->d_type});
    if (look_at && look_at(name)) {
      item.looked = ::fstatat(::dirfd(folder), entry->d_name, &item.st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    errno = 0;
  }
  int error = errno;
  ::closedir(folder);
  errno = error;
  return error == 0 ? 0 : -1;
}

int ReadUpTo(FileOps& ops, int fd, std::size_t most, std::string& text) {
  text.clear();
  char piece[16384];
  for (;;) {
    // One byte beyond the limit tells a file that holds more from one that ends there.
    const std::size_t room = most + 1 - text.size();
    ssize_t n = ops.Read(fd, piece, std::min(sizeof piece, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    text.append(piece, static_cast<std::size_t>(n));
    if (text.size() > most) {
      text.resize(most);
      return EFBIG;
    }
  }
}

FileOps& SystemFileOps() {
  static SystemOps ops;
  return ops;
}

bool IsTemporaryName(const std::string& name, const std::string& file) {
  if (name == file + ".tmp") return true;
  if (name.size() != file.size() + 1 + kUniqueLength + 4) return false;
  if (name.compare(0, file.size() + 1, file + ".") != 0 || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  std::string_view unique(name.data() + file.size() + 1, kUniqueLength);
  return unique.find_first_not_of(kUniqueLetters) == std::string_view::npos;
}

StagedSave::StagedSave(FileOps& ops, std::filesystem::path path, Links links)
    : ops_(ops), path_(std::move(path)), follow_links_(links == Links::kOwnInsideFolder) {}

StagedSave::~StagedSave() { Abandon(); }

SaveResult StagedSave::Refuse(std::string error, std::string detail) {
  Abandon();
  return {false, std::move(error), std::move(detail), {}};
}

void StagedSave::Abandon() {
  if (fd_ >= 0) ops_.Close(fd_);
  if (prepared_ || fd_ >= 0) ops_.Unlink(temporary_.c_str());
  fd_ = -1;
  prepared_ = false;
  Unlock();
}

void StagedSave::Unlock() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

SaveResult StagedSave::Prepare(std::string_view bytes, const std::function<void()>& meanwhile,
                               const std::filesystem::path& spare) {
  SaveResult followed = FollowLinks();
  if (!followed.ok) return followed;

  struct stat old {};
  // Looked at without following: a link put there since it was resolved is
  // not an ordinary file.
  bool had_old = ops_.Lstat(target_.c_str(), &old) == 0;
  // An old file that cannot be looked at is not replaced blindly.
  if (!had_old && errno != ENOENT) return Refuse(ErrorText(errno));
  if (had_old && !S_ISREG(old.st_mode)) return Refuse("it is not an ordinary file");
  if (had_old && (old.st_mode & 0222) == 0) return Refuse("it is read-only (mode " + Octal(old.st_mode) + ")");
  if (had_old && ops_.Access(target_.c_str(), W_OK) != 0) {
    int why = errno;
    if (why == EACCES) return Refuse("you may not write it (it belongs to " + UserName(old.st_uid) + ")");
    return Refuse(ErrorText(why));
  }

  const std::string base = target_.string() + ".";
  if (had_old && !spare.empty()) fd_ = TakeSpare(spare, base);
  for (int attempt = 0; fd_ < 0; ++attempt) {
    std::string unique = ops_.UniqueText();
    if (unique.size() != kUniqueLength || unique.find_first_not_of(kUniqueLetters) != std::string::npos) {
      return Refuse(ErrorText(EINVAL));
    }
    temporary_ = base + unique + ".tmp";
    fd_ = ops_.Open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    had_old ? S_IRUSR | S_IWUSR : 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt == 9)) {
      return Refuse(ErrorText(errno), "(making its temporary file " + temporary_.filename().string() + ")");
    }
  }
  lock_fd_ = LockTemporary(temporary_);
  if (had_old) {
    SaveResult kept = KeepOwnerAndMode(old);
    if (!kept.ok) return kept;
  }
  const std::string writing = "(writing its temporary file " + temporary_.filename().string() + ")";
  if (int error = WriteAll(ops_, fd_, bytes)) return Refuse(ErrorText(error), writing);
  if (spare_ && ops_.Ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) return Refuse(ErrorText(errno), writing);
  if (meanwhile) {
    ops_.StartWriteback(fd_);
    meanwhile();
  }
  if (int error = SyncFd(ops_, fd_)) return Refuse(ErrorText(error), writing);
  // After a successful sync an interrupted close has still released the file.
  int closed = ops_.Close(fd_);
  int close_error = errno;
  fd_ = -1;
  prepared_ = true;
  if (closed != 0 && close_error != EINTR) return Refuse(ErrorText(close_error), writing);
  return {true, {}, {}, {}};
}

SaveResult StagedSave::FollowLinks() {
  target_ = path_;
  if (!follow_links_) {
    struct stat st {};
    if (ops_.Lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      return Refuse("it is a symbolic link (owned by " + UserName(st.st_uid) + ")",
                    "(this file is never reached through a link)");
    }
    return {true, {}, {}, {}};
  }
  LinkEnd end = FollowOwnLinks(ops_, path_);
  if (!end.error.empty()) return Refuse(end.error, end.detail);
  target_ = end.target;
  return {true, {}, {}, {}};
}

int StagedSave::TakeSpare(const std::filesystem::path& spare, const std::string& base) {
  struct stat st {};
  if (ops_.Lstat(spare.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
    return -1;
  // Opened and closed to others where it waits, where only the saver enters:
  // by the time it has a name beside the file, no one else can open it.
  int fd = ops_.Open(spare.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return -1;
  struct stat now {};
  std::string unique;
  struct stat there {};
  if (ops_.Fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
      now.st_nlink == 1 && OnlyItsLabel(ops_, fd) && NoFlagsSet(ops_, fd) && ops_.Fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
      OpenNowhereElse(ops_, fd) && (unique = ops_.UniqueText()).size() == kUniqueLength &&
      unique.find_first_not_of(kUniqueLetters) == std::string::npos) {
    const std::filesystem::path temporary = base + unique + ".tmp";
    if (ops_.Lstat(temporary.c_str(), &there) != 0 && errno == ENOENT &&
        ops_.Rename(spare.c_str(), temporary.c_str()) == 0) {
      temporary_ = temporary;
      spare_ = true;
      return fd;
    }
  }
  ops_.Close(fd);
  return -1;
}

SaveResult StagedSave::KeepOwnerAndMode(const struct stat& old) {
  struct stat now {};
  if (ops_.Fstat(fd_, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    // A filesystem without owners (a FAT backup disk) refuses with another
    // error than EPERM; the save goes on there.
    if (ops_.Fchown(fd_, old.st_uid, old.st_gid) != 0 && errno == EPERM && now.st_gid != old.st_gid &&
        ops_.Fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0 && errno == EPERM) {
      return Refuse("its group " + GroupName(old.st_gid) + " cannot be kept by " + UserName(::geteuid()),
                    "(the file would no longer belong to " + UserName(old.st_uid) + "'s group)");
    }
  }
  // Keeping the permissions is a courtesy where the disk cannot hold them.
  ops_.Fchmod(fd_, old.st_mode & 07777);
  return {true, {}, {}, {}};
}

SaveResult StagedSave::Commit(bool keep_on_failure, bool sync_folder) {
  if (!prepared_) return {false, ErrorText(EINVAL), {}, {}};
  if (ops_.Rename(temporary_.c_str(), target_.c_str()) != 0) {
    int error = errno;
    if (keep_on_failure) {
      prepared_ = false;
      Unlock();
    }
    return Refuse(ErrorText(error), "(putting its temporary file " + temporary_.filename().string() + " in its place)");
  }
  prepared_ = false;
  Unlock();
  RemoveLeftovers(ops_, target_);
  return {true, {}, {}, sync_folder ? SyncFolder() : std::string()};
}

std::string StagedSave::SyncFolder() { return platform::SyncFolder(ops_, FolderOf(target_)); }

std::string SyncFolder(FileOps& ops, const std::filesystem::path& folder) {
  int dir = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) return "the folder could not be synced: " + ErrorText(errno);
  std::string warning;
  if (int error = SyncFd(ops, dir); error != 0 && error != EINVAL && error != ENOTSUP) {
    warning = "the folder could not be synced: " + ErrorText(error);
  }
  ops.Close(dir);
  return warning;
}

SaveResult SaveFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes, Links links) {
  StagedSave save(ops, path, links);
  SaveResult prepared = save.Prepare(bytes);
  if (!prepared.ok) return prepared;
  return save.Commit();
}

}  // namespace platform
