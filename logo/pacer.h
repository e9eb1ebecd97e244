// The title's sense of time: pauses measured on the clock against a running
// target, so that many short pauses keep their total length; the display is
// refreshed while waiting, and a closed window ends the title.
#pragma once

#include <chrono>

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
  // Shows the picture and gives up if the window is gone.
  void Refresh();

 private:
  platform::Clock& clock_;
  platform::GraphicsDisplay& display_;
  const platform::ColourGraphicsAdapter& adapter_;
  std::chrono::steady_clock::time_point target_;
};

}  // namespace logo
