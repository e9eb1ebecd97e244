// One program per data folder: an exclusive lock on the folder itself, held for
// the whole run, so that no extra file appears beside the catalogue.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  // Locks folder; on failure ok() is false and error() says why ("already in use"
  // when another program holds the lock).
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool held_elsewhere() const { return held_elsewhere_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_elsewhere_ = false;
  std::string error_;
};

}  // namespace platform
