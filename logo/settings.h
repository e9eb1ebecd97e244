// The title program's settings from the environment, and its --help text.
#pragma once

#include <filesystem>
#include <string>

#include "platform/settings/sound_choice.h"

namespace logo {

// The folder beside the executable that the build fills with the pictures;
// drive A when RK_DRIVE_A is unset.
inline constexpr const char* kPictureFolder = "drive-a";

struct Settings {
  std::filesystem::path drive_a;     // RK_DRIVE_A, or the picture folder
  std::filesystem::path screenshot;  // RK_SCREENSHOT; empty when unset
  double time_scale = 1;             // RK_TIME_SCALE
  platform::SoundSettings sound;     // RK_SOUND, RK_SOUND_FILE
};

// Drive A when RK_DRIVE_A is unset, for the program at `executable`: the
// picture folder beside it (in the build folder), otherwise the folder of the
// installed pictures (PREFIX/share/reelkeeper for PREFIX/libexec/reelkeeper/logo).
std::filesystem::path DefaultDriveA(const std::filesystem::path& executable);

// `executable` is the program's own path, for the default drive A.
Settings SettingsFromEnvironment(const std::filesystem::path& executable, std::string& error);

std::string UsageText();

}  // namespace logo
