// The title's sense of time: pauses measured on the clock against a running
// target, so that many short pauses keep their total length whatever a draw
// costs; the display is refreshed while waiting, at most once per screen
// refresh, and a closed window ends the title.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/model/cga.h"
#include "platform/system/devices.h"
#include "platform/system/graphics_display.h"

namespace logo {

// Thrown out of a pause when the user has closed the window.
struct WindowClosed {};

class Pacer {
 public:
  Pacer(platform::Clock& clock, platform::GraphicsDisplay& display, const platform::ColourGraphicsAdapter& adapter);

  void Pause(std::chrono::microseconds duration);
  void PauseCounts(int counts);
  // Waits up to the duration; a key ends it at once and is read and discarded.
  // Keys typed earlier and not yet read count too.
  void WaitForKey(platform::KeySource& keys, std::chrono::microseconds longest);
  // Shows the picture now and gives up if the window is gone.
  void Refresh();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Sleeps until `until`, showing the picture as it changes; true when one of
  // `keys` (if given) ended it early.
  bool WaitUntil(TimePoint until, platform::KeySource* keys);
  bool Changed() const { return adapter_.Version() != shown_version_; }
  // How long the title was held up beyond `expected` (stopped, or the machine
  // asleep) when that is a stall to forgive rather than catch up, so that it
  // does not rush through the steps after it; else zero.
  static std::chrono::steady_clock::duration Stall(TimePoint now, TimePoint expected);

  platform::Clock& clock_;
  platform::GraphicsDisplay& display_;
  const platform::ColourGraphicsAdapter& adapter_;
  std::chrono::microseconds period_;
  TimePoint target_;
  TimePoint last_refresh_;  // when the last refresh began
  TimePoint settled_;       // when the pacer last let the title go on
  std::uint64_t shown_version_;
};

}  // namespace logo
