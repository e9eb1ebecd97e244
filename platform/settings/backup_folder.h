// The folder that stands for the backup disk, from the program's settings.
#pragma once

#include <filesystem>

namespace platform {

// The RK_BACKUP_DIR setting (passed in; null or empty when not set) as a folder:
// a relative name is taken inside the data folder `home`; unset, BACKUP there.
std::filesystem::path BackupFolderSetting(const std::filesystem::path& home, const char* setting);

}  // namespace platform
