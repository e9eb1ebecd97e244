// The folder that stands for the backup disk.
#include "platform/settings/backup_folder.h"

#include <gtest/gtest.h>

#include "platform/system/devices.h"

namespace {

// The backup folder is worked out from an optional setting and the data folder, and a drive is
// checked to start with the same default. A null or empty setting gives BACKUP under the data
// folder, a relative one is joined to it with ".." left as written, and an absolute one is taken
// alone.
TEST(BackupFolderSetting, DefaultsToBackupInTheDataFolder) {
  const std::filesystem::path home = "/data/reels";
  struct Case {
    const char* setting;
    const char* folder;
  } cases[] = {
      {nullptr, "/data/reels/BACKUP"}, {"", "/data/reels/BACKUP"},
      {"spare", "/data/reels/spare"},  {"../spare/disk", "/data/reels/../spare/disk"},
      {"/mnt/floppy", "/mnt/floppy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::BackupFolderSetting(home, c.setting), std::filesystem::path(c.folder))
        << (c.setting ? c.setting : "(unset)");
  }
}

// Without a setting the folder comes from the first path, the home, and not from the second.
// Setting another one replaces it and leaves HomeInDrive true.
TEST(Drive, BackupFolderStartsInTheHomeFolderAndCanBeSet) {
  platform::Drive drive("/data/reels", "/data/a");
  EXPECT_EQ(drive.BackupFolder(), std::filesystem::path("/data/reels/BACKUP"));
  drive.SetBackupFolder("/mnt/floppy");
  EXPECT_EQ(drive.BackupFolder(), std::filesystem::path("/mnt/floppy"));
  EXPECT_TRUE(drive.HomeInDrive());
}

}  // namespace
