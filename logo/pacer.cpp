// Pauses and waits of the title.
#include "logo/pacer.h"

#include <algorithm>

#include "logo/pauses.h"

namespace logo {
namespace {

// The longest single sleep, so that the window stays responsive.
constexpr std::chrono::microseconds kSlice{15000};
// How far the title may fall behind its target before it stops catching up.
constexpr std::chrono::microseconds kSlack{50000};

}  // namespace

Pacer::Pacer(platform::Clock& clock, platform::GraphicsDisplay& display, const platform::ColourGraphicsAdapter& adapter)
    : clock_(clock), display_(display), adapter_(adapter), target_(clock.Now()) {}

void Pacer::Refresh() {
  display_.Refresh(adapter_);
  if (display_.Closed()) throw WindowClosed{};
}

void Pacer::Pause(std::chrono::microseconds duration) {
  auto now = clock_.Now();
  if (target_ + kSlack < now) target_ = now;
  target_ += duration;
  for (;;) {
    Refresh();
    now = clock_.Now();
    if (now >= target_) return;
    clock_.Sleep(std::min(kSlice, std::chrono::duration_cast<std::chrono::microseconds>(target_ - now)));
  }
}

void Pacer::PauseCounts(int counts) { Pause(Counts(counts)); }

void Pacer::WaitForKey(platform::KeySource& keys, std::chrono::microseconds longest) {
  auto end = clock_.Now() + longest;
  for (;;) {
    Refresh();
    if (keys.PollKey()) break;
    auto now = clock_.Now();
    if (now >= end) break;
    clock_.Sleep(std::min(kSlice, std::chrono::duration_cast<std::chrono::microseconds>(end - now)));
  }
  target_ = clock_.Now();
}

}  // namespace logo
