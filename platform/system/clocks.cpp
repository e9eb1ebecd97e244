// The real and the scaled clock.
#include "platform/system/clocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/model/terminal_text.h"

namespace platform {

// Provides real sleeping, a clock that stretches or shrinks time around another clock, and the
// reading of its factor. ScaledClock multiplies sleeps and divides elapsed time by the same scale,
// so both agree.
void SteadyClock::Sleep(std::chrono::microseconds duration) {
  if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

namespace {

using std::chrono::microseconds;

// About a century: longer than any run, and short enough that a steady time
// point plus it stays in range.
constexpr microseconds kLongest = std::chrono::hours(24 * 365 * 100);

// A count of microseconds as a duration from 0 to kLongest.
microseconds Bounded(double count) {
  if (!(count > 0)) return microseconds(0);
  if (count >= static_cast<double>(kLongest.count())) return kLongest;
  return microseconds(static_cast<long long>(count));
}

double UsableScale(double scale) {
  if (!(scale >= kSmallestTimeScale)) return 0;  // also not a number
  return std::min(scale, kLargestTimeScale);
}

}  // namespace

ScaledClock::ScaledClock(Clock& inner, double scale) : inner_(inner), scale_(UsableScale(scale)), start_(inner.Now()) {}

std::chrono::steady_clock::time_point ScaledClock::Now() {
  auto real = inner_.Now();
  if (scale_ == 0) return real + skipped_;
  return start_ + Bounded(std::chrono::duration<double, std::micro>(real - start_).count() / scale_);
}

void ScaledClock::Sleep(microseconds duration) {
  if (scale_ == 0) {
    skipped_ = Bounded(static_cast<double>(skipped_.count()) + static_cast<double>(duration.count()));
    return;
  }
  inner_.Sleep(Bounded(static_cast<double>(duration.count()) * scale_));
}

std::optional<double> ParseTimeScale(std::string_view text) {
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // Read by hand: the locale's decimal point may be another character, and
  // std::from_chars for a double would make every program load the maths
  // library for this one reading.
  std::uint64_t number = 0;  // the digits, point left out
  double divisor = 1;        // ten to the number of digits after the point
  bool after_point = false;
  int significant = 0;
  for (char c : text) {
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (significant == 18) {
      if (!after_point) return std::nullopt;  // 10^18 or more
      continue;                               // finer than any scale is told apart
    }
    number = number * 10 + static_cast<unsigned>(c - '0');
    if (number != 0) ++significant;
    if (after_point) divisor *= 10;
  }
  double value = static_cast<double>(number) / divisor;
  if (value > kLargestTimeScale) return std::nullopt;
  return value < kSmallestTimeScale ? 0 : value;
}

double TimeScaleFromEnvironment(std::string& error) {
  const char* text = std::getenv("RK_TIME_SCALE");
  if (!text) return 1;
  if (auto scale = ParseTimeScale(text)) return *scale;
  error = "RK_TIME_SCALE must be a decimal number from 0 to 1000 (0 skips every pause), not " + QuotedText(text);
  return 1;
}

bool TimeScaleAccepted(std::string_view program, std::ostream& err) {
  std::string error;
  TimeScaleFromEnvironment(error);
  if (error.empty()) return true;
  err << program << ": " << error << "\n";
  return false;
}

}  // namespace platform
