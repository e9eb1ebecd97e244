// The folder lock, with flock on each folder's own descriptor.
#include "platform/system/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

namespace platform {
namespace {

// The folders this process has locked, with how many FolderLocks share each.
// A child process inherits the table but not the right to trust it.
struct Held {
  int fd;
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

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files, Held held)
    : share_(held) {
  if (!Lock(folder)) return;
  for (const auto& file : files) {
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

bool FolderLock::Lock(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error_ = std::strerror(errno);
    busy_folder_ = folder;
    if (fd >= 0) ::close(fd);
    return false;
  }
  Key key{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
  if (std::find(held_.begin(), held_.end(), key) != held_.end()) {
    ::close(fd);
    return true;
  }
  auto& table = HeldFolders();
  auto it = table.find({key.device, key.inode});
  if (it != table.end() && share_ == Held::kShared) {
    ::close(fd);
    ++it->second.users;
  } else if (it == table.end() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    table[{key.device, key.inode}] = {fd, 1};
  } else {
    held_elsewhere_ = it != table.end() || errno == EWOULDBLOCK;
    error_ = held_elsewhere_ ? "already in use" : std::strerror(errno);
    busy_folder_ = folder;
    ::close(fd);
    return false;
  }
  held_.push_back(key);
  return true;
}

void FolderLock::Release() {
  auto& table = HeldFolders();
  for (const Key& key : held_) {
    auto it = table.find({key.device, key.inode});
    if (it != table.end() && --it->second.users == 0) {
      ::close(it->second.fd);
      table.erase(it);
    }
  }
  held_.clear();
}

}  // namespace platform
