// RK_SOUND: how the speaker is heard. "audio" plays square waves on the sound
// device, "bell" rings the terminal bell, "off" is silent; unset, the sound
// device when one opens, otherwise the bell. RK_SOUND_FILE renders every sound
// into a WAV file instead (for tests).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class SoundChoice { kAutomatic, kAudio, kBell, kOff };

// Nothing for a text that is not one of the choices.
std::optional<SoundChoice> ParseSoundChoice(std::string_view text);

struct SoundSettings {
  SoundChoice choice = SoundChoice::kAutomatic;
  std::string file;  // RK_SOUND_FILE; empty when unset
};

// The settings from the environment, or an explanation in `error`.
SoundSettings SoundSettingsFromEnvironment(std::string& error);

// Whether a sound device can be there at all for the person at the keyboard:
// a sound card, or a sound server's socket or address, and no SSH session
// (SSH_CONNECTION), whose sound device would be the remote machine's. Where there is none, looking for a device takes
// SDL a tenth of a second at every start, so the automatic choice rings the
// bell at once. `exists` tells whether a path exists, `setting` reads the
// environment (null when unset).
bool SoundDeviceMayExist(const std::function<bool(const std::string&)>& exists,
                         const std::function<const char*(const char*)>& setting);

// Whether to look for the sound device: always for "audio"; for the automatic
// choice where this system may have one.
bool LookForSoundDevice(SoundChoice choice);

}  // namespace platform
