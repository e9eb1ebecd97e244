// The desktop devices through SDL2: the graphics title's window (the 320 x 200
// picture scaled to a window with the aspect of a PC screen, its keys) and a
// speaker on the sound device. Every SDL call lives in sdl_backend.cpp.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/system/devices.h"
#include "platform/system/graphics_display.h"

namespace platform::sdl {

// The largest area of a PC screen's aspect (4:3) in the middle of a window of
// width x height pixels, where the picture is shown.
struct ShownArea {
  int x = 0, y = 0, w = 0, h = 0;
};
ShownArea FourByThreeIn(int width, int height);

class GraphicsWindow : public GraphicsDisplay, public KeySource {
 public:
  // Makes the window visible (it opens hidden).
  virtual void Show() = 0;
  // False for the offscreen and dummy drivers' windows, which nobody sees.
  virtual bool Seen() const = 0;
  // Sleeps up to `longest` (real time), woken early by the window's events
  // (a key, uncovering, closing), which are taken in for Refresh and PollKey.
  virtual void SleepUntilEvent(std::chrono::microseconds longest) = 0;
  virtual void Close() = 0;
};

// Opens a hidden window; null when no window can be seen: no desktop
// answers, or SDL fell back to its offscreen or dummy driver.
// SDL_VIDEODRIVER=offscreen or dummy asks for one that is never seen.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow(const std::string& title);

// What is done when the connection to the desktop goes under the window (the
// window killed from outside, the X server gone): Xlib cannot go on after
// that, so `lost` must not return; it ends the title as closing the window
// does, by starting the next program. Only for a window on X11.
void WhenDesktopLost(void (*lost)());

// A message in a box of the desktop's own, for a user who started the
// program from a launcher and sees no terminal; false when none can be shown.
bool ShowMessageBox(const std::string& title, const std::string& text);

class AudioSpeaker : public Speaker {
 public:
  // Lets the queued sound finish (for at most `longest`) and closes the device.
  virtual void Close(std::chrono::milliseconds longest) = 0;
};

// Square waves queued on the default sound device; null when none opens.
std::unique_ptr<AudioSpeaker> OpenAudioSpeaker();

}  // namespace platform::sdl
