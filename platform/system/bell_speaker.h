// Speakers without a sound device: the bell character written to a stream
// (for a program that has no terminal screen open), and silence. The bell
// rings for the beep and each tone, but not more often than a terminal can
// make heard.
#pragma once

#include <chrono>
#include <cstdio>

#include "platform/system/devices.h"

namespace platform {

class StreamBellSpeaker : public Speaker {
 public:
  explicit StreamBellSpeaker(std::FILE* out) : out_(out) {}
  void Beep() override { Ring(); }
  void Tone(double, double) override { Ring(); }

 private:
  void Ring() {
    auto now = std::chrono::steady_clock::now();
    if (rung_ && now - last_ < std::chrono::milliseconds(250)) return;
    std::fputc('\a', out_);
    std::fflush(out_);
    last_ = now;
    rung_ = true;
  }

  std::FILE* out_;
  std::chrono::steady_clock::time_point last_{};
  bool rung_ = false;
};

// A speaker that makes no sound.
class SilentSpeaker : public Speaker {
 public:
  void Beep() override {}
  void Tone(double, double) override {}
};

}  // namespace platform
