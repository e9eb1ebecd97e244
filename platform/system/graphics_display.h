// Where the graphics picture is shown: a window on the desktop, or nothing at
// all in tests. The window's keys come through its KeySource.
#pragma once

#include <chrono>

#include "platform/model/cga.h"

namespace platform {

// A screen refresh at 60 hertz, for a display that does not know its own.
inline constexpr std::chrono::microseconds kSixtyHertz{16667};

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;
  // Shows the adapter's picture when it has changed (or the window has been
  // uncovered) and takes in the window's events (keys, closing). Each call
  // that draws costs a whole draw, so the caller calls it at most once per
  // screen refresh while the picture changes.
  virtual void Refresh(const ColourGraphicsAdapter& adapter) = 0;
  // True once the user has closed the window.
  virtual bool Closed() const = 0;
  // The time between two refreshes of the screen the picture is shown on.
  virtual std::chrono::microseconds RefreshPeriod() const { return kSixtyHertz; }
};

// A display that shows nothing and is never closed.
class NoDisplay : public GraphicsDisplay {
 public:
  void Refresh(const ColourGraphicsAdapter&) override { ++refreshes; }
  bool Closed() const override { return false; }
  int refreshes = 0;
};

}  // namespace platform
