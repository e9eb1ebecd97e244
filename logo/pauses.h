// The title's pauses. The title was timed in empty loop passes ("counts"); each
// count here is half a millisecond, which keeps the rhythm of the steps: the
// line fill takes a second, a blink a second, the waits five seconds each.
#pragma once

#include <chrono>

namespace logo {

inline constexpr std::chrono::microseconds kCount{500};

inline constexpr int kAfterClear = 600;
inline constexpr int kFillStep = 20;
inline constexpr int kAfterFrame = 3000;
inline constexpr int kBetweenPastes = 500;
inline constexpr int kAfterReel = 6000;
inline constexpr int kBlinkHalf = 1000;
inline constexpr int kPictureWait = 10000;  // ended early by a key
// The frame is drawn one pixel a count, so that its order shows.
inline constexpr int kFramePixel = 1;

constexpr std::chrono::microseconds Counts(int counts) { return counts * kCount; }

}  // namespace logo
