// The title program's settings.
#include "logo/settings.h"

#include <cstdlib>
#include <system_error>

#include "platform/system/clocks.h"

namespace logo {
namespace {

// The installed pictures seen from the folder of the installed program; the
// build puts in the relation of its install folders.
#ifdef RK_INSTALLED_PICTURES
constexpr const char* kInstalledPictureFolder = RK_INSTALLED_PICTURES;
#else
// Two levels up from the program's folder, then down into share; it holds when the build does not
// define RK_INSTALLED_PICTURES.
constexpr const char* kInstalledPictureFolder = "../../share/reelkeeper";
#endif

}  // namespace

// Tests the disk just for the folder beside the program. The installed folder is returned
// unchecked, so the result may name a folder that does not exist.
std::filesystem::path DefaultDriveA(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  std::error_code ec;
  // With ec passed in, a failed lookup counts as no directory instead of throwing, and the
  // installed folder is taken.
  if (std::filesystem::is_directory(folder / kPictureFolder, ec)) return folder / kPictureFolder;
  // Works on the text alone: /usr/libexec/reelkeeper/../../share/reelkeeper becomes
  // /usr/share/reelkeeper. An absolute kInstalledPictureFolder would replace the program's folder
  // altogether.
  return (folder / kInstalledPictureFolder).lexically_normal();
}

// Settings come back even when error is filled, so the caller has to look at error. It must be
// empty on entry, or the sound settings are not read.
Settings SettingsFromEnvironment(const std::filesystem::path& executable, std::string& error) {
  Settings settings;
  // An empty RK_DRIVE_A counts as unset. The null test comes first because getenv gives null for
  // an unset variable.
  if (const char* drive = std::getenv("RK_DRIVE_A"); drive && *drive) {
    settings.drive_a = drive;
  } else {
    settings.drive_a = DefaultDriveA(executable);
  }
  if (const char* shot = std::getenv("RK_SCREENSHOT")) settings.screenshot = shot;
  settings.time_scale = platform::TimeScaleFromEnvironment(error);
  // Skipped after a bad time scale, so that the first message stays and sound keeps its defaults.
  if (error.empty()) settings.sound = platform::SoundSettingsFromEnvironment(error);
  return settings;
}

std::string UsageText() {
  // The ranges and defaults quoted here are plain text, to be kept in step by hand with the code
  // that applies them.
  return "Usage: logo\n"
         "\n"
         "The start-up program of The Reelkeeper: an animated title in a window on a\n"
         "colour display, or a text notice on other displays, then the main-menu\n"
         "program. A key ends the two waits on the last pictures; closing the window\n"
         "ends the title.\n"
         "\n"
         "Settings:\n"
         "  RK_VIDEO_MODE  the video mode as a number: 0 to 6 play the title, 7 gives the\n"
         "                 monochrome notice, above 7 the enhanced-adapter notice. Unset:\n"
         "                 7 on a terminal with fewer than 8 colours or NO_COLOR set, else\n"
         "                 3 (the title) when a window can be opened, else 16; started\n"
         "                 outside a terminal, 3 when a window can be opened, else 16\n"
         "  RK_DRIVE_A     the folder of drive A with data1.pic, data2.pic and logo.pic\n"
         "                 (default: the folder drive-a beside this program, or for an\n"
         "                 installed one PREFIX/share/reelkeeper)\n"
         "  RK_MAIN_MENU   the main-menu program started at the end, a command without a\n"
         "                 shell; none ends there (default: reelkeeper beside logo, in the\n"
         "                 installed bin folder, or on PATH)\n"
         "  RK_SOUND       audio, bell or off (default: audio when a sound device opens)\n"
         "  RK_SOUND_FILE  write the tones into this WAV file instead of playing them\n"
         "  RK_SCREENSHOT  write the last picture of the title into this PNG file\n"
         "  RK_TIME_SCALE  multiply every pause and wait: a decimal number from 0 to\n"
         "                 1000, below 0.001 taken as 0 (no pauses)\n";
}

}  // namespace logo
