// RK_SOUND: how the speaker is heard. "audio" plays square waves on the sound
// device, "bell" rings the terminal bell, "off" is silent; unset, the sound
// device when one opens, otherwise the bell. RK_SOUND_FILE renders every sound
// into a WAV file instead (for tests).
#pragma once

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

}  // namespace platform
