// A title run on headless devices: small pictures of known patterns on drive
// A (a folder other than the current one), a display that lets a test look at
// the screen at every refresh, and the recording speaker.
#pragma once

#include <functional>
#include <string>

#include "logo/title.h"
#include "platform/headless/headless.h"
#include "platform/model/cga.h"
#include "tests/support/rig.h"

namespace rktest {

// The colour data1.pic holds at (x, y): each piece's area has its own pattern
// of colours 1 to 3, the rest is 0.
int FirstPictureColour(int x, int y);
std::string FirstPictureBytes();
// Whole-screen pictures of a byte pattern.
std::string PatternPictureBytes(int seed);

class WatchingDisplay : public platform::GraphicsDisplay {
 public:
  void Refresh(const platform::ColourGraphicsAdapter& adapter) override {
    ++refreshes;
    if (watch) watch(adapter);
  }
  bool Closed() const override { return close_after >= 0 && refreshes >= close_after; }
  std::function<void(const platform::ColourGraphicsAdapter&)> watch;
  int refreshes = 0;
  int close_after = -1;
};

struct TitleRun {
  TitleRun();
  logo::TitleResult Play() { return logo::PlayTitle(devices); }
  std::chrono::microseconds Elapsed() const { return headless.clock.slept; }

  TempFolder current;
  TempFolder drive_a;
  platform::headless::HeadlessConsole headless;
  platform::ColourGraphicsAdapter adapter;
  WatchingDisplay display;
  logo::TitleDevices devices;
};

}  // namespace rktest
