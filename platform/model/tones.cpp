// Square waves on a common timeline.
#include "platform/model/tones.h"

#include <cmath>

namespace platform {

void SquareWaveSynth::Tone(double hertz, double seconds, std::vector<std::int16_t>& out) {
  if (seconds <= 0) return;
  // Rounding the running total, not each length, stops errors adding up: at rate 1000, two tones
  // of 0.0014 s give 1 and 2 samples.
  auto first = static_cast<long long>(std::llround(elapsed_ * rate_));
  elapsed_ += seconds;
  auto end = static_cast<long long>(std::llround(elapsed_ * rate_));
  bool audible = hertz >= 20;
  for (long long i = 0; i < end - first; ++i) {
    if (!audible) {
      out.push_back(0);
      continue;
    }
    // At 1000 Hz and rate 44100, samples 0 to 22 are high and 23 starts the low half.
    auto half_periods = static_cast<long long>(std::floor(2.0 * hertz * static_cast<double>(i) / rate_));
    out.push_back(static_cast<std::int16_t>(half_periods % 2 == 0 ? amplitude_ : -amplitude_));
  }
}

}  // namespace platform
