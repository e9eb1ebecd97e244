// File calls that fail on demand.
#include "tests/support/faulty_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rktest {

std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  // The error_code forms do not throw: a folder that cannot be opened gives an empty list, and an
  // error midway ends the walk with the names found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The size test keeps the offset from wrapping below zero and leaves out a file named just
    // ".tmp".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
  }
  return found;
}

int FaultyFileOps::Calls(Call call) const {
  auto it = calls_.find(call);
  return it == calls_.end() ? 0 : it->second;
}

// Failing calls count too, and a fault strikes once: after FailAt(kWrite, 2, ENOSPC) the first
// write goes through, the second fails and the third goes through again.
bool FaultyFileOps::Fails(Call call) {
  int nth = ++calls_[call];
  auto it = faults_.find({call, nth});
  if (it == faults_.end()) return false;
  errno = it->second;
  return true;
}

int FaultyFileOps::Open(const char* path, int flags, mode_t mode) {
  if (Fails(kOpen)) return -1;
  int fd = system_.Open(path, flags, mode);
  if (fd >= 0) ++open_;
  return fd;
}

ssize_t FaultyFileOps::Write(int fd, const void* data, std::size_t size) {
  if (Fails(kWrite)) return -1;
  // The caller gets a short count and has to send the rest itself: with a limit of 3, 8 bytes take
  // writes of 3, 3 and 2, each counted as a call.
  if (most_per_write_ > 0 && size > most_per_write_) size = most_per_write_;
  return system_.Write(fd, data, size);
}

int FaultyFileOps::Fsync(int fd) { return Fails(kFsync) ? -1 : system_.Fsync(fd); }

int FaultyFileOps::Close(int fd) {
  bool fail = Fails(kClose);
  // Kept because the real close below may overwrite the errno that Fails has set.
  int error = errno;
  int result = system_.Close(fd);
  // Lowered for an injected failure as well, since the descriptor is really gone; a close that the
  // system refuses leaves the count alone.
  if (result == 0) --open_;
  if (fail) {
    errno = error;
    return -1;
  }
  return result;
}

int FaultyFileOps::Fchmod(int fd, mode_t mode) { return Fails(kFchmod) ? -1 : system_.Fchmod(fd, mode); }
int FaultyFileOps::Fchown(int fd, uid_t owner, gid_t group) {
  return Fails(kFchown) ? -1 : system_.Fchown(fd, owner, group);
}
int FaultyFileOps::Fstat(int fd, struct stat* st) { return Fails(kFstat) ? -1 : system_.Fstat(fd, st); }
int FaultyFileOps::Rename(const char* from, const char* to) { return Fails(kRename) ? -1 : system_.Rename(from, to); }
int FaultyFileOps::Unlink(const char* path) { return Fails(kUnlink) ? -1 : system_.Unlink(path); }
int FaultyFileOps::Stat(const char* path, struct stat* st) { return Fails(kStat) ? -1 : system_.Stat(path, st); }
int FaultyFileOps::Lstat(const char* path, struct stat* st) { return Fails(kLstat) ? -1 : system_.Lstat(path, st); }
int FaultyFileOps::Access(const char* path, int mode) { return Fails(kAccess) ? -1 : system_.Access(path, mode); }
std::string FaultyFileOps::UniqueText() {
  // Padded to six digits, so 7 gives "000007"; the min stops the subtraction from wrapping once
  // the number is longer, and 1234567 stays whole.
  std::string digits = std::to_string(++unique_);
  return std::string(6 - std::min<std::size_t>(6, digits.size()), '0') + digits;
}

std::string FaultyFileOps::ReadLink(const char* path) {
  // An empty string stands for failure here, with errno already set by Fails.
  return Fails(kReadLink) ? std::string() : system_.ReadLink(path);
}

ssize_t FaultyFileOps::Read(int fd, void* data, std::size_t size) {
  return Fails(kRead) ? -1 : system_.Read(fd, data, size);
}
int FaultyFileOps::Mkdir(const char* path, mode_t mode) { return Fails(kMkdir) ? -1 : system_.Mkdir(path, mode); }
int FaultyFileOps::Link(const char* from, const char* to) { return Fails(kLink) ? -1 : system_.Link(from, to); }
int FaultyFileOps::Rmdir(const char* path) { return Fails(kRmdir) ? -1 : system_.Rmdir(path); }
int KilledAtRename::Rename(const char* from, const char* to) {
  // With nth_ 2 the first rename goes through and the second ends the process before the file is
  // moved. _exit runs no destructors, so no clean-up code gets to remove a temporary file.
  if (++seen_ == nth_) ::_exit(0);
  return FaultyFileOps::Rename(from, to);
}

int FaultyFileOps::ListFolder(const char* path, std::vector<platform::FolderItem>& items,
                              const platform::LookAt& look_at) {
  // An injected failure leaves items as the caller passed it.
  return Fails(kListFolder) ? -1 : system_.ListFolder(path, items, look_at);
}

}  // namespace rktest
