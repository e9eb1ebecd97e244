// One program per catalogue: a write lock, held for the whole run, on the lock
// file REELKP.LCK in the folder that holds the catalogue's files, which the
// holder makes and removes again as it lets go. The lock file
// may be opened only for writing (mode 0200, or 0220 in a folder its group
// may write), so that only someone who may write the catalogue can hold its
// lock: a user who may merely read the folder, or the files, cannot lock the
// owner out. A file reached through symbolic links is locked in the folder
// where it really lies, so that a second folder of links to the same files is
// refused too. The backup takes the same lock on the backup folder.
//
// A lock file that someone else could have planted (another user's, in a
// folder that others may write) is not trusted: the catalogue is then used
// without the lock, and warning() says whose the file is.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kLockFile = "REELKP.LCK";

// Lets go of every folder this process holds, removing their lock files, for
// a program that ends or starts another in its place without running the
// FolderLocks' destructors.
void LetGoOfFolderLocks();

class FolderLock {
 public:
  // Whether a folder that this program holds already under another lock is
  // shared (the backup folder may be the data folder itself) or refused.
  enum class Held { kRefused, kShared };

  // Locks folder and the real folder of each of files (files that do not
  // exist, and folders that cannot be opened, add nothing). A file with more
  // than one name (hard links) is refused, naming it. On failure ok() is
  // false, nothing stays locked, and error() says why ("already in use" when
  // another program holds the lock, on busy_folder()).
  explicit FolderLock(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files = {},
                      Held held = Held::kRefused);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool ok() const { return ok_; }
  bool held_elsewhere() const { return held_elsewhere_; }
  const std::string& error() const { return error_; }
  // The folder that could not be locked.
  const std::filesystem::path& busy_folder() const { return busy_folder_; }
  // Why the folder is used without its lock (a lock file that another user
  // could have planted, or that cannot be opened), or empty.
  const std::string& warning() const { return warning_; }

 private:
  bool Lock(const std::filesystem::path& folder);
  // Opens the folder's lock file for writing, making it when it is missing;
  // -1 when the lock is to be done without.
  int OpenLockFile(int folder_fd, const std::filesystem::path& folder);
  void Warn(const std::string& text);
  void Release();

  struct Key {
    unsigned long long device, inode;
    auto operator<=>(const Key&) const = default;
  };
  std::vector<Key> held_;
  Held share_;
  bool ok_ = false;
  bool held_elsewhere_ = false;
  std::string error_;
  std::string warning_;
  std::filesystem::path busy_folder_;
};

}  // namespace platform
