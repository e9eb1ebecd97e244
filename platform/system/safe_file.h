// Saving a whole file so that an interruption or a full disk never leaves it
// half written: the new bytes go to NAME.tmp beside it, are synced, and are
// renamed over NAME. Every file call goes through FileOps, so that a test can
// make any one of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The file calls of a save, shaped like the POSIX calls they stand for: -1 and
// errno on failure.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int Stat(const char* path, struct stat* st) = 0;
  virtual int Lstat(const char* path, struct stat* st) = 0;
  // The target of a symbolic link, or "" with errno set.
  virtual std::string ReadLink(const char* path) = 0;
};

// The calls of the running system.
FileOps& SystemFileOps();

struct SaveResult {
  bool ok = false;
  std::string error;    // why the save failed ("No space left on device")
  std::string warning;  // saved, but the folder could not be synced
};

// Replaces the file at path with bytes. A symbolic link at path is followed
// and its target replaced. The old file's permissions are kept. When the
// result is not ok, the old file is exactly as it was and no NAME.tmp is left.
SaveResult SaveFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
