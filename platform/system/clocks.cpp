// The real and the scaled clock.
#include "platform/system/clocks.h"

#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

// Provides real sleeping, a clock that stretches or shrinks time around another clock, and the
// reading of its factor. ScaledClock multiplies sleeps and divides elapsed time by the same scale,
// so both agree.
void SteadyClock::Sleep(std::chrono::microseconds duration) {
  if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

ScaledClock::ScaledClock(Clock& inner, double scale) : inner_(inner), scale_(scale), start_(inner.Now()) {}

std::chrono::steady_clock::time_point ScaledClock::Now() {
  auto real = inner_.Now();
  // Dividing by a scale of 0 is impossible, so skipped sleeps are added to the real time instead.
  if (scale_ <= 0) return real + skipped_;
  // At scale 0.5 a sleep of 100 ms takes 50 ms of inner time, and 50 / 0.5 moves Now() on by 100
  // ms.
  auto elapsed = std::chrono::duration<double, std::micro>(real - start_).count() / scale_;
  return start_ + std::chrono::microseconds(static_cast<long long>(elapsed));
}

void ScaledClock::Sleep(std::chrono::microseconds duration) {
  if (scale_ <= 0) {
    skipped_ += duration;
    return;
  }
  inner_.Sleep(std::chrono::microseconds(static_cast<long long>(static_cast<double>(duration.count()) * scale_)));
}

std::optional<double> ParseTimeScale(std::string_view text) {
  std::string copy(text);
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // Written as !(value >= 0) so that NaN is refused too.
  if (end != copy.c_str() + copy.size() || !(value >= 0) || value > 1000) return std::nullopt;
  return value;
}

double TimeScaleFromEnvironment(std::string& error) {
  const char* text = std::getenv("RK_TIME_SCALE");
  if (!text) return 1;
  if (auto scale = ParseTimeScale(text)) return *scale;
  error = std::string("RK_TIME_SCALE must be a number of 0 or more (0 skips every pause), not \"") + text + "\"";
  return 1;
}

}  // namespace platform
