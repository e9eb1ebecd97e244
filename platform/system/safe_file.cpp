// The safe whole-file save and the system's file calls.
#include "platform/system/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

class SystemOps : public FileOps {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
  int Fsync(int fd) override { return ::fsync(fd); }
  int Close(int fd) override { return ::close(fd); }
  int Fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  int Unlink(const char* path) override { return ::unlink(path); }
  int Stat(const char* path, struct stat* st) override { return ::stat(path, st); }
  int Lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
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

std::string ErrorText(int error) { return std::strerror(error); }

// Follows symbolic links at path to the file they finally name (which need not
// exist yet). Gives an empty path and sets error on a loop or a bad link.
std::filesystem::path FinalTarget(FileOps& ops, std::filesystem::path path, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (ops.Lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link = ops.ReadLink(path.c_str());
    if (link.empty()) {
      error = errno ? errno : EINVAL;
      return {};
    }
    std::filesystem::path next(link);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = ELOOP;
  return {};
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

// Creates the temporary file exclusively; a leftover one from an earlier,
// interrupted save is removed first.
int CreateTemporary(FileOps& ops, const std::filesystem::path& tmp, mode_t mode, int& error) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ops.Open(tmp.c_str(), flags, mode);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST || attempt == 1) return -1;
    if (ops.Unlink(tmp.c_str()) != 0 && errno != ENOENT) {
      error = errno;
      return -1;
    }
  }
  return -1;
}

SaveResult Failed(int error) { return {false, ErrorText(error), {}}; }

}  // namespace

FileOps& SystemFileOps() {
  static SystemOps ops;
  return ops;
}

SaveResult SaveFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes) {
  int error = 0;
  const std::filesystem::path target = FinalTarget(ops, path, error);
  if (target.empty()) return Failed(error);
  std::filesystem::path tmp = target;
  tmp += ".tmp";

  struct stat old{};
  bool had_old = ops.Stat(target.c_str(), &old) == 0;
  // An old file that cannot be looked at is not replaced blindly.
  if (!had_old && errno != ENOENT) return Failed(errno);
  if (had_old && !S_ISREG(old.st_mode)) return {false, "it is not an ordinary file", {}};

  int fd = CreateTemporary(ops, tmp, had_old ? S_IRUSR | S_IWUSR : 0666, error);
  if (fd < 0) return Failed(error);
  auto abandon = [&](int why) {
    ops.Close(fd);
    ops.Unlink(tmp.c_str());
    return Failed(why);
  };
  // Keeping the permissions is a courtesy: a disk that cannot hold them (a FAT
  // backup disk) must still take the save.
  if (had_old) ops.Fchmod(fd, old.st_mode & 07777);
  if ((error = WriteAll(ops, fd, bytes)) != 0) return abandon(error);
  if ((error = SyncFd(ops, fd)) != 0) return abandon(error);
  // After a successful sync an interrupted close has still released the file.
  if (ops.Close(fd) != 0 && errno != EINTR) {
    error = errno;
    ops.Unlink(tmp.c_str());
    return Failed(error);
  }
  if (ops.Rename(tmp.c_str(), target.c_str()) != 0) {
    error = errno;
    ops.Unlink(tmp.c_str());
    return Failed(error);
  }

  // The new name is in place; syncing the folder makes the rename itself last.
  SaveResult result{true, {}, {}};
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  int dir = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) {
    result.warning = "the folder could not be synced: " + ErrorText(errno);
    return result;
  }
  if ((error = SyncFd(ops, dir)) != 0 && error != EINVAL && error != ENOTSUP) {
    result.warning = "the folder could not be synced: " + ErrorText(error);
  }
  ops.Close(dir);
  return result;
}

}  // namespace platform
