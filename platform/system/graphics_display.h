// Where the graphics picture is shown: a window on the desktop, or nothing at
// all in tests. The window's keys come through its KeySource.
#pragma once

#include "platform/model/cga.h"

namespace platform {

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;
  // Shows the adapter's picture when it has changed and takes in the window's
  // events (keys, closing). Called often: at least at every pause.
  virtual void Refresh(const ColourGraphicsAdapter& adapter) = 0;
  // True once the user has closed the window.
  virtual bool Closed() const = 0;
};

// A display that shows nothing and is never closed.
class NoDisplay : public GraphicsDisplay {
 public:
  void Refresh(const ColourGraphicsAdapter&) override { ++refreshes; }
  bool Closed() const override { return false; }
  int refreshes = 0;
};

}  // namespace platform
