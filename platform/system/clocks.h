// The real clock and the scaled one: RK_TIME_SCALE multiplies every pause and
// wait (0 skips them, 0.5 halves them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/devices.h"

namespace platform {

class SteadyClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
  void Sleep(std::chrono::microseconds duration) override;
};

// Sleeps the inner clock's time multiplied by the scale. Now() runs on the
// same scale, so that waits measured against it shrink with the pauses.
class ScaledClock : public Clock {
 public:
  ScaledClock(Clock& inner, double scale);
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::microseconds duration) override;

 private:
  Clock& inner_;
  double scale_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::microseconds skipped_{0};  // time a scale of 0 has passed over
};

// A number of 0 or more, or nothing.
std::optional<double> ParseTimeScale(std::string_view text);

// RK_TIME_SCALE's value (1 when unset), or an explanation in `error`.
double TimeScaleFromEnvironment(std::string& error);

}  // namespace platform
