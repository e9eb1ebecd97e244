// Reading RK_SOUND and RK_SOUND_FILE.
#include "platform/settings/sound_choice.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/model/terminal_text.h"

namespace platform {

// Turns the sound settings into a choice and judges from outward signs whether a sound device is
// worth trying. A word not known here gives nullopt, which SoundSettingsFromEnvironment reports as
// an error while keeping the initial choice. LookForSoundDevice consults SoundDeviceMayExist for
// the automatic choice alone, handing it the real file system and environment.
std::optional<SoundChoice> ParseSoundChoice(std::string_view text) {
  if (text.empty()) return SoundChoice::kAutomatic;
  if (text == "audio") return SoundChoice::kAudio;
  if (text == "bell") return SoundChoice::kBell;
  if (text == "off") return SoundChoice::kOff;
  return std::nullopt;
}

SoundSettings SoundSettingsFromEnvironment(std::string& error) {
  SoundSettings settings;
  if (const char* text = std::getenv("RK_SOUND")) {
    if (auto choice = ParseSoundChoice(text)) {
      settings.choice = *choice;
    } else {
      // Nothing else here writes to error, so the caller must pass it in empty to tell a refusal
      // from success.
      error = "RK_SOUND must be audio, bell or off, not " + QuotedText(text);
    }
  }
  if (const char* file = std::getenv("RK_SOUND_FILE")) settings.file = file;
  return settings;
}

bool SoundDeviceMayExist(const std::function<bool(const std::string&)>& exists,
                         const std::function<const char*(const char*)>& setting) {
  // Over SSH the sound device is the remote machine's, heard by nobody at the
  // keyboard; the terminal bell reaches the user.
  if (const char* ssh = setting("SSH_CONNECTION"); ssh && *ssh) return false;
  // A server named here may be reached without a local device file, so a non-empty value is
  // enough.
  for (const char* server : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV"}) {
    if (const char* value = setting(server); value && *value) return true;
  }
  if (exists("/dev/snd") || exists("/dev/dsp")) return true;
  const char* runtime = setting("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  // With /run/user/1000 as the runtime folder, the first socket tried is
  // /run/user/1000/pulse/native.
  const std::string folder = runtime;
  return exists(folder + "/pulse/native") || exists(folder + "/pipewire-0");
}

bool LookForSoundDevice(SoundChoice choice) {
  // An explicit audio skips the signs, even over SSH.
  if (choice == SoundChoice::kAudio) return true;
  if (choice != SoundChoice::kAutomatic) return false;
  return SoundDeviceMayExist([](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; },
                             [](const char* name) { return std::getenv(name); });
}

}  // namespace platform
