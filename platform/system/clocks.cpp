// The real and the scaled clock.
#include "platform/system/clocks.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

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

// The value as the refusal shows it: anything but printable ASCII as "?",
// so that no byte of it reaches the terminal as a command.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text) shown += c >= ' ' && c <= '~' ? c : '?';
  return shown;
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
  // Read without the locale, whose decimal point may be another character.
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || value > kLargestTimeScale) return std::nullopt;
  return value < kSmallestTimeScale ? 0 : value;
}

double TimeScaleFromEnvironment(std::string& error) {
  const char* text = std::getenv("RK_TIME_SCALE");
  if (!text) return 1;
  if (auto scale = ParseTimeScale(text)) return *scale;
  error = "RK_TIME_SCALE must be a decimal number from 0 to 1000 (0 skips every pause), not \"" + Shown(text) + "\"";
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
