// The disk drives: the data folder, the folder of drive A and the backup
// folder, with DOS names matched in any case.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/settings/backup_folder.h"
#include "platform/system/folder_lock.h"
#include "platform/system/safe_file.h"

namespace platform {

// The disk drives: DOS names in the current folder, "A:" names in drive A's folder.
class Drive {
 public:
  // The current folder starts as the home folder, where the program keeps its data.
  Drive(std::filesystem::path current, std::filesystem::path drive_a)
      : home_(current),
        current_(std::move(current)),
        drive_a_(std::move(drive_a)),
        backup_(BackupFolderSetting(home_, nullptr)) {}

  // The path a DOS name stands for. Names match existing files case-insensitively,
  // the exact spelling first; a name with no match keeps its spelling.
  std::filesystem::path Resolve(std::string_view dos_name) const;
  // Every entry that the DOS name matches, in any case, the one Resolve gives
  // first; the path Resolve gives alone when nothing matches.
  std::vector<std::filesystem::path> Matches(std::string_view dos_name) const;
  // Whether anything, a dangling link included, stands where the DOS name points.
  bool Holds(std::string_view dos_name) const;

  const std::filesystem::path& CurrentFolder() const { return current_; }
  // A disk put in the drive may come with the lock that keeps other programs
  // off it while it is there; the lock goes when the disk leaves the drive.
  void SetCurrentFolder(std::filesystem::path folder, std::shared_ptr<FolderLock> lock = nullptr) {
    current_ = std::move(folder);
    current_lock_ = std::move(lock);
  }
  const std::filesystem::path& DriveAFolder() const { return drive_a_; }
  void SetDriveAFolder(std::filesystem::path folder) { drive_a_ = std::move(folder); }
  // The data folder the program was started in; a swapped disk goes back to it.
  const std::filesystem::path& HomeFolder() const { return home_; }
  bool HomeInDrive() const { return current_ == home_; }
  void RestoreHome() { SetCurrentFolder(home_); }
  // The folder that stands for the backup disk: BACKUP in the home folder unless set.
  const std::filesystem::path& BackupFolder() const { return backup_; }
  void SetBackupFolder(std::filesystem::path folder) { backup_ = std::move(folder); }

  // The file calls that saves on this drive go through; a test can put a
  // failing set in place.
  FileOps& Files() const { return *files_; }
  void SetFiles(FileOps& ops) { files_ = &ops; }

 private:
  FileOps* files_ = &SystemFileOps();
  std::filesystem::path home_;
  std::filesystem::path current_;
  std::shared_ptr<FolderLock> current_lock_;
  std::filesystem::path drive_a_;
  std::filesystem::path backup_;
};

}  // namespace platform
