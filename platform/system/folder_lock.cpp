// The folder lock, with an open-file write lock on each folder's lock file.
#include "platform/system/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

#include "platform/system/safe_file.h"

namespace platform {
namespace {

// The folders this process has locked, with how many FolderLocks share each.
// A child process inherits the table but not the right to trust it.
struct Held {
  int fd;      // the lock file, or -1 where the folder is used without a lock
  int folder;  // the folder, for the lock file's removal
  int users;
};
pid_t g_owner = 0;
std::map<std::pair<unsigned long long, unsigned long long>, Held> g_held;

std::map<std::pair<unsigned long long, unsigned long long>, Held>& HeldFolders() {
  if (g_owner != ::getpid()) {
    g_held.clear();
    g_owner = ::getpid();
  }
  return g_held;
}

// Whether someone who is neither this user nor root can make files in the folder.
bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & S_IWOTH) != 0; }

// A lock file is trusted when no one but the catalogue's writers could have
// made it: it is this user's or root's, or that of the owner of the folder's
// VAR.DAT, or it lies in a folder that only its owner and group may write.
bool Trusted(const struct stat& lock, const struct stat& folder, int folder_fd) {
  if (lock.st_uid == ::geteuid() || lock.st_uid == 0 || !OthersMayWrite(folder)) return true;
  struct stat catalogue {};
  return ::fstatat(folder_fd, "VAR.DAT", &catalogue, AT_SYMLINK_NOFOLLOW) == 0 && catalogue.st_uid == lock.st_uid;
}

int LockWhole(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole);
}

// Whether the lock file's name in the folder still names the file open at fd:
// a holder removes it as it lets go, and a lock on a removed file is no lock.
bool StillNamed(int folder_fd, int fd) {
  struct stat named {
  }, open{};
  return ::fstatat(folder_fd, kLockFile, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// How many names the file has outside the tree of its own folder: the names
// in it and in the folders below it (the history of saves keeps its pairs
// so) are the catalogue's own.
nlink_t NamesElsewhere(const std::filesystem::path& file, const struct stat& st) {
  nlink_t inside = 0;
  std::error_code ec;
  std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it.depth() >= 2) it.disable_recursion_pending();
    struct stat other {};
    if (::lstat(it->path().c_str(), &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino) ++inside;
  }
  return st.st_nlink > inside ? st.st_nlink - inside : 0;
}

}  // namespace

void LetGoOfFolderLocks() {
  for (auto& [key, held] : HeldFolders()) {
    if (held.fd >= 0) {
      if (StillNamed(held.folder, held.fd)) ::unlinkat(held.folder, kLockFile, 0);
      ::close(held.fd);
    }
    ::close(held.folder);
  }
  HeldFolders().clear();
}

FolderLock::FolderLock(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files, Held held)
    : share_(held) {
  if (!Lock(folder)) return;
  for (const auto& file : files) {
    // A save puts a new file in the place of this name alone: a catalogue
    // reached by other names too would split, and two programs could hold it
    // through two folders at once.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1 && NamesElsewhere(file, st) > 0) {
      const std::string name = file.filename().string();
      error_ = name + " has other names (hard links) outside its folder, which a save would part from it; give it" +
               " a file of its own first (cp " + name + " " + name + ".new && mv " + name + ".new " + name + ")";
      busy_folder_ = folder;
      Release();
      return;
    }
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec || Lock(real.parent_path())) continue;
    // A folder that cannot even be opened is no holder of the catalogue.
    if (!held_elsewhere_) {
      error_.clear();
      busy_folder_.clear();
      continue;
    }
    Release();
    return;
  }
  ok_ = true;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Warn(const std::string& text) {
  if (warning_.find(text) != std::string::npos) return;
  warning_ += (warning_.empty() ? "" : "; ") + text;
}

int FolderLock::OpenLockFile(int folder_fd, const std::filesystem::path& folder) {
  struct stat dir {};
  ::fstat(folder_fd, &dir);
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::openat(folder_fd, kLockFile, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      // Writable by the folder's group only where the group may write the folder.
      mode_t mode = S_IWUSR | (dir.st_mode & S_IWGRP);
      fd = ::openat(folder_fd, kLockFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd >= 0) {
        // Root's, in a folder that others may not write, is given to the
        // folder's owner: one that root left behind when killed could not be
        // opened by her, who would then go without the lock at every start.
        uid_t owner = ::geteuid() == 0 && !OthersMayWrite(dir) ? dir.st_uid : static_cast<uid_t>(-1);
        if (::fchown(fd, owner, dir.st_gid) != 0) {
          // Kept in this user's group: the folder's other members lock without it.
        }
        ::fchmod(fd, mode);
      }
    }
    if (fd < 0) {
      // One who may not write the folder may not write the catalogue either,
      // and reads it without a lock; anyone else is told what is in the way.
      if (::faccessat(folder_fd, ".", W_OK, AT_EACCESS) == 0) {
        struct stat in_way {};
        std::string whose = ::fstatat(folder_fd, kLockFile, &in_way, AT_SYMLINK_NOFOLLOW) == 0
                                ? " (it belongs to " + UserName(in_way.st_uid) + ")"
                                : "";
        Warn((folder / kLockFile).string() + " cannot be opened" + whose + ": the catalogue is used without its lock");
      }
      return -1;
    }
    struct stat lock {};
    if (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode) || !Trusted(lock, dir, folder_fd) ||
        ((lock.st_mode & (S_IRGRP | S_IROTH)) != 0 && lock.st_uid != ::geteuid())) {
      Warn((folder / kLockFile).string() + " belongs to " + UserName(lock.st_uid) +
           ", who could have planted it: the catalogue is used without its lock");
      ::close(fd);
      return -1;
    }
    // Nobody else may read it, or a read lock of theirs would keep the writers out.
    if ((lock.st_mode & (S_IRGRP | S_IROTH)) != 0) ::fchmod(fd, lock.st_mode & ~(S_IRGRP | S_IROTH) & 07777);
    return fd;
  }
  return -1;
}

bool FolderLock::Lock(const std::filesystem::path& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (dir < 0 || ::fstat(dir, &st) != 0) {
    error_ = std::strerror(errno);
    busy_folder_ = folder;
    if (dir >= 0) ::close(dir);
    return false;
  }
  Key key{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
  if (std::find(held_.begin(), held_.end(), key) != held_.end()) {
    ::close(dir);
    return true;
  }
  auto& table = HeldFolders();
  auto it = table.find({key.device, key.inode});
  if (it != table.end()) {
    ::close(dir);
    if (share_ != Held::kShared) {
      held_elsewhere_ = true;
      error_ = "already in use";
      busy_folder_ = folder;
      return false;
    }
    ++it->second.users;
    held_.push_back(key);
    return true;
  }
  // The lock file is made when missing and removed by the holder as it lets
  // go, so that none is left beside the catalogue.
  int fd = -1;
  for (int attempt = 0; attempt < 10; ++attempt) {
    fd = OpenLockFile(dir, folder);
    if (fd < 0) break;
    if (LockWhole(fd) != 0) {
      int why = errno;
      ::close(fd);
      ::close(dir);
      held_elsewhere_ = why == EAGAIN || why == EACCES;
      error_ = held_elsewhere_ ? "already in use" : std::strerror(why);
      busy_folder_ = folder;
      return false;
    }
    if (StillNamed(dir, fd)) break;
    ::close(fd);
    fd = -1;
  }
  table[{key.device, key.inode}] = {fd, dir, 1};
  held_.push_back(key);
  return true;
}

void FolderLock::Release() {
  auto& table = HeldFolders();
  for (const Key& key : held_) {
    auto it = table.find({key.device, key.inode});
    if (it != table.end() && --it->second.users == 0) {
      if (it->second.fd >= 0) {
        if (StillNamed(it->second.folder, it->second.fd)) ::unlinkat(it->second.folder, kLockFile, 0);
        ::close(it->second.fd);
      }
      ::close(it->second.folder);
      table.erase(it);
    }
  }
  held_.clear();
}

}  // namespace platform
