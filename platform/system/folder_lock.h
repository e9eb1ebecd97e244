// One program per catalogue: an exclusive lock on the folder that holds its
// files, held for the whole run, so that no extra file appears beside the
// catalogue. A file reached through symbolic links is locked in the folder
// where it really lies, so that a second folder of links to the same files
// is refused too. The backup takes the same lock on the backup folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class FolderLock {
 public:
  // Whether a folder that this program holds already under another lock is
  // shared (the backup folder may be the data folder itself) or refused.
  enum class Held { kRefused, kShared };

  // Locks folder and the real folder of each of files (files that do not
  // exist, and folders that cannot be opened, add nothing). On failure ok() is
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

 private:
  bool Lock(const std::filesystem::path& folder);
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
  std::filesystem::path busy_folder_;
};

}  // namespace platform
