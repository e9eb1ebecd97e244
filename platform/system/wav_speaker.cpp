// Tones into a WAV file.
#include "platform/system/wav_speaker.h"

#include <cerrno>
#include <cstring>

#include "platform/model/terminal_text.h"

namespace platform {
namespace {

// Appends the low bytes of value, lowest first, as WAV wants them: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::unique_ptr<WavFileSpeaker> WavFileSpeaker::Create(const std::filesystem::path& path, std::string& error) {
  std::unique_ptr<WavFileSpeaker> speaker(new WavFileSpeaker());
  speaker->file_.open(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  if (!speaker->file_) {
    error = "cannot write the sound file " + TerminalText(path.string()) + ": " + std::strerror(errno);
    return nullptr;
  }
  // With no samples counted yet this writes a header for zero data bytes, which also reserves the
  // space that the first sound is appended after.
  speaker->WriteHeader();
  return speaker;
}

void WavFileSpeaker::Beep() { Append(kBeepHertz, kBeepSeconds); }

void WavFileSpeaker::Tone(double hertz, double ticks) { Append(hertz, ticks / kTicksPerSecond); }

void WavFileSpeaker::Append(double hertz, double seconds) {
  std::vector<std::int16_t> samples;
  synth_.Tone(hertz, seconds, samples);
  std::string bytes;
  for (std::int16_t s : samples) Put(bytes, static_cast<std::uint16_t>(s), 2);
  // WriteHeader leaves the write position just behind the header, so without this seek a second
  // sound would overwrite the first.
  file_.seekp(0, std::ios::end);
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  samples_ += static_cast<std::uint32_t>(samples.size());
  WriteHeader();
}

void WavFileSpeaker::WriteHeader() {
  std::uint32_t data_size = samples_ * 2;
  std::string header = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36. One second of sound
  // gives 88200 data bytes and 88236 here.
  Put(header, 36 + data_size, 4);
  header += "WAVEfmt ";
  Put(header, 16, 4);
  Put(header, 1, 2);  // PCM
  Put(header, 1, 2);  // mono
  Put(header, kSampleRate, 4);
  Put(header, kSampleRate * 2, 4);  // bytes a second
  Put(header, 2, 2);                // bytes a sample
  Put(header, 16, 2);               // bits a sample
  header += "data";
  Put(header, data_size, 4);
  // The header is 44 bytes whatever the count, so rewriting it in place never touches the samples.
  file_.seekp(0);
  file_.write(header.data(), static_cast<std::streamsize>(header.size()));
  file_.flush();
}

}  // namespace platform
