// Square-wave tones as the PC speaker makes them, as 16-bit samples. Tones are
// laid end to end on one timeline: tone n covers the samples from
// round(start_n * rate) up to round(end_n * rate), where start_n is the sum of
// the lengths before it, so that short tones keep their length on average.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;
// The standard beep: 800 Hz for a quarter of a second.
inline constexpr double kBeepHertz = 800;
inline constexpr double kBeepSeconds = 0.25;

class SquareWaveSynth {
 public:
  explicit SquareWaveSynth(int sample_rate, std::int16_t amplitude = 6000)
      : rate_(sample_rate), amplitude_(amplitude) {}

  // Appends the samples of one tone: high for the first half of each period,
  // starting at the tone's first sample. A frequency of 0 (or below 20 Hz, too
  // low to hear) gives silence of that length.
  void Tone(double hertz, double seconds, std::vector<std::int16_t>& out);

 private:
  int rate_;
  std::int16_t amplitude_;
  double elapsed_ = 0;  // seconds laid down so far
};

}  // namespace platform
