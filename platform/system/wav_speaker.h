// A speaker that renders every beep and tone into a WAV file (16-bit mono PCM),
// one after another with nothing between them, for tests that measure the
// sounds a program made. The file is complete after every sound, so that it
// survives the start of another program.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/model/tones.h"
#include "platform/system/devices.h"

namespace platform {

class WavFileSpeaker : public Speaker {
 public:
  static constexpr int kSampleRate = 44100;

  // Creates the file; returns null and sets `error` when it cannot be written.
  static std::unique_ptr<WavFileSpeaker> Create(const std::filesystem::path& path, std::string& error);

  void Beep() override;
  void Tone(double hertz, double ticks) override;

 private:
  WavFileSpeaker() : synth_(kSampleRate) {}
  void Append(double hertz, double seconds);
  void WriteHeader();

  std::fstream file_;
  SquareWaveSynth synth_;
  std::uint32_t samples_ = 0;
};

}  // namespace platform
