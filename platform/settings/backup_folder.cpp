// The backup folder setting.
#include "platform/settings/backup_folder.h"

namespace platform {

std::filesystem::path BackupFolderSetting(const std::filesystem::path& home, const char* setting) {
  // An empty name joined to home would give home itself, so it takes the default as an unset one
  // does.
  if (setting == nullptr || *setting == '\0') return home / "BACKUP";
  std::filesystem::path folder(setting);
  return folder.is_absolute() ? folder : home / folder;
}

}  // namespace platform
