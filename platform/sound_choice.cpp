// Reading RK_SOUND and RK_SOUND_FILE.
#include "platform/sound_choice.h"

#include <cstdlib>

namespace platform {

// Turns two environment variables into sound settings. Empty text means the automatic choice, just
// as an unset variable does.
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
      // The choice stays automatic here and the file is still read. On success `error` is left
      // untouched, so it should be empty beforehand.
      error = std::string("RK_SOUND must be audio, bell or off, not \"") + text + "\"";
    }
  }
  if (const char* file = std::getenv("RK_SOUND_FILE")) settings.file = file;
  return settings;
}

}  // namespace platform
