// The title's pacer on a fake clock, with a display whose every refresh costs
// clock time as a real draw does: the pauses keep their total whatever a draw
// costs, the picture is drawn at most once per screen refresh, and a wait with
// nothing new to show sleeps through to its end.
#include "logo/pacer.h"

#include <gtest/gtest.h>

#include "logo/pauses.h"
#include "platform/headless/headless.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

class CostlyDisplay : public platform::GraphicsDisplay {
 public:
  CostlyDisplay(platform::headless::FakeClock& clock, microseconds cost) : clock_(clock), cost_(cost) {}
  void Refresh(const platform::ColourGraphicsAdapter& adapter) override {
    ++refreshes;
    if (adapter.Version() != drawn_version_) {
      ++draws;
      clock_.now += cost_;
      drawn_version_ = adapter.Version();
    }
  }
  bool Closed() const override { return false; }
  int refreshes = 0;
  int draws = 0;

 private:
  platform::headless::FakeClock& clock_;
  microseconds cost_;
  std::uint64_t drawn_version_ = ~std::uint64_t{0};
};

// The frame's 918 pixels, one count each, as the title draws them.
TEST(Pacer, OneCountPixelsKeepTheirTimeWhateverADrawCosts) {
  const microseconds frame_time = 918 * logo::Counts(logo::kFramePixel);  // 0.459 s
  for (microseconds cost : {microseconds(0), microseconds(milliseconds(15)), microseconds(milliseconds(40))}) {
    SCOPED_TRACE(cost.count());
    platform::headless::FakeClock clock;
    platform::ColourGraphicsAdapter adapter;
    CostlyDisplay display(clock, cost);
    logo::Pacer pacer(clock, display, adapter);
    auto start = clock.now;
    for (int i = 0; i < 918; ++i) {
      adapter.SetPixel(i % 320, i / 320, 1);
      pacer.PauseCounts(logo::kFramePixel);
    }
    auto elapsed = clock.now - start;
    EXPECT_NEAR(std::chrono::duration<double>(elapsed).count(), std::chrono::duration<double>(frame_time).count(),
                0.1 * std::chrono::duration<double>(frame_time).count());
    // At most once per screen refresh, yet the frame is seen growing.
    EXPECT_LE(display.refreshes, frame_time / platform::kSixtyHertz + 2);
    EXPECT_GE(display.draws, frame_time / (2 * std::max<microseconds>(cost, platform::kSixtyHertz)));
  }
}

TEST(Pacer, AWaitWithNothingNewToShowSleepsToItsEnd) {
  platform::headless::FakeClock clock;
  platform::ColourGraphicsAdapter adapter;
  CostlyDisplay display(clock, milliseconds(15));
  platform::headless::ScriptKeys keys;
  logo::Pacer pacer(clock, display, adapter);
  pacer.Refresh();
  pacer.WaitForKey(keys, milliseconds(5000));
  EXPECT_EQ(display.refreshes, 1) << "a still picture is not drawn again";
  EXPECT_EQ(clock.slept, milliseconds(5000));
}

// A clock whose first sleep is cut short, as a window event (uncovering, a
// key) cuts a wait short.
class WokenClock : public platform::headless::FakeClock {
 public:
  void Sleep(microseconds duration) override {
    FakeClock::Sleep(woken_ ? duration : std::min(duration, microseconds(milliseconds(100))));
    woken_ = true;
  }

 private:
  bool woken_ = false;
};

TEST(Pacer, AWaitWokenByTheWindowLooksAtItThenSleepsOn) {
  WokenClock clock;
  platform::ColourGraphicsAdapter adapter;
  CostlyDisplay display(clock, milliseconds(15));
  platform::headless::ScriptKeys keys;
  logo::Pacer pacer(clock, display, adapter);
  pacer.Refresh();
  auto start = clock.now;
  pacer.WaitForKey(keys, milliseconds(5000));
  EXPECT_EQ(display.refreshes, 2) << "refreshed once after the wake, to redraw an uncovered window";
  EXPECT_EQ(clock.now - start, milliseconds(5000));
}

// A draw that cost more than its pause is made up by the pause after it; a
// stall outside the pacer (the program stopped) is forgiven instead, so that
// the steps after it do not rush.
TEST(Pacer, ADrawsCostIsMadeUpAndAStallForgiven) {
  platform::headless::FakeClock clock;
  platform::ColourGraphicsAdapter adapter;
  CostlyDisplay display(clock, milliseconds(30));
  logo::Pacer pacer(clock, display, adapter);
  auto start = clock.now;
  adapter.SetPixel(1, 1, 1);
  pacer.Pause(milliseconds(10));  // drawn: 30 ms, 20 ms behind
  pacer.Pause(milliseconds(100));
  EXPECT_EQ(clock.now - start, milliseconds(110));

  clock.now += std::chrono::seconds(2);
  auto resumed = clock.now;
  pacer.Pause(milliseconds(100));
  EXPECT_EQ(clock.now - resumed, milliseconds(100));
}

}  // namespace
