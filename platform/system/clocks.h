// The real clock and the scaled one: RK_TIME_SCALE multiplies every pause and
// wait (0 skips them, 0.5 halves them).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/system/devices.h"

namespace platform {

class SteadyClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
  void Sleep(std::chrono::microseconds duration) override;
};

// RK_TIME_SCALE's range. A scale below the smallest skips every pause, as 0
// does: it would make them too short to see, and a clock running that much
// faster than the real one would leave its range within a run.
inline constexpr double kSmallestTimeScale = 0.001;
inline constexpr double kLargestTimeScale = 1000;

// Sleeps the inner clock's time multiplied by the scale. Now() runs on the
// same scale, so that waits measured against it shrink with the pauses. A
// scale below kSmallestTimeScale counts as 0, one above kLargestTimeScale as
// that; the times it gives are held within about a century of its start, so
// that no sum overflows.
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

// RK_TIME_SCALE's one rule, for every program: a decimal number (digits with
// at most one point; no sign, exponent or blanks) from 0 to kLargestTimeScale,
// one below kSmallestTimeScale giving 0. Nothing for any other text.
std::optional<double> ParseTimeScale(std::string_view text);

// RK_TIME_SCALE's value (1 when unset), or 1 and the refusal in `error`.
double TimeScaleFromEnvironment(std::string& error);

// At a program's start: false, with "PROGRAM: " and the refusal on err, when
// RK_TIME_SCALE is set to a value the rule does not take; the program then
// ends with status 2.
bool TimeScaleAccepted(std::string_view program, std::ostream& err);

}  // namespace platform
