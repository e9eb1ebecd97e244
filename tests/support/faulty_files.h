// File calls that fail on demand: the system's calls, except that a chosen
// call of a kind fails with a chosen error, and writes can be cut short or
// interrupted. Counts open descriptors, so that a test can see none leak.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/system/safe_file.h"

namespace rktest {

// The temporary files of saves in a folder (any name ending in .tmp), which a
// save that has ended, well or not, must not leave behind.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder);

class FaultyFileOps : public platform::FileOps {
 public:
  enum Call {
    kOpen,
    kWrite,
    kFsync,
    kClose,
    kFchmod,
    kFchown,
    kFstat,
    kRename,
    kUnlink,
    kStat,
    kLstat,
    kAccess,
    kReadLink,
    kRead,
    kMkdir,
    kLink,
    kRmdir,
    kListFolder
  };

  // The nth call (from 1) of the kind fails with error; the call is not made,
  // except that a failing close still releases the descriptor, as on Linux.
  void FailAt(Call call, int nth, int error) { faults_[{call, nth}] = error; }
  // Every write takes at most this many bytes.
  void ShortWrites(std::size_t most) { most_per_write_ = most; }

  int Calls(Call call) const;
  int OpenDescriptors() const { return open_; }

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Fchmod(int fd, mode_t mode) override;
  int Fchown(int fd, uid_t owner, gid_t group) override;
  int Fstat(int fd, struct stat* st) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int Stat(const char* path, struct stat* st) override;
  int Lstat(const char* path, struct stat* st) override;
  int Access(const char* path, int mode) override;
  std::string ReadLink(const char* path) override;
  ssize_t Read(int fd, void* data, std::size_t size) override;
  int Mkdir(const char* path, mode_t mode) override;
  int Link(const char* from, const char* to) override;
  int Rmdir(const char* path) override;
  int ListFolder(const char* path, std::vector<platform::FolderItem>& items,
                 const platform::LookAt& look_at = {}) override;
  // 000001, 000002 and so on, so that a screen naming a temporary file is known.
  std::string UniqueText() override;

 private:
  // Counts the call; true (with errno set) when this one is to fail.
  bool Fails(Call call);

  std::map<std::pair<Call, int>, int> faults_;
  std::map<Call, int> calls_;
  std::size_t most_per_write_ = 0;
  int open_ = 0;
  int unique_ = 0;
  platform::FileOps& system_ = platform::SystemFileOps();
};

// The calls of a process that a kill ends on entering its Nth rename, for a
// child process: nothing after it runs, so that what a save leaves is what a
// real kill there leaves.
class KilledAtRename : public FaultyFileOps {
 public:
  explicit KilledAtRename(int nth) : nth_(nth) {}
  int Rename(const char* from, const char* to) override;

 private:
  int nth_;
  int seen_ = 0;
};

}  // namespace rktest
