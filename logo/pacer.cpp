// Pauses and waits of the title. A pause adds its length to a running target
// and sleeps only while the title is ahead of it; the picture is drawn when it
// has changed and a screen refresh has passed since the last draw, so that a
// draw's cost is made up by the pauses after it instead of adding to them.
#include "logo/pacer.h"

#include <algorithm>

#include "logo/pauses.h"

namespace logo {
namespace {

// A stall longer than this is forgiven rather than caught up.
constexpr std::chrono::microseconds kSlack{50000};
// While the title is catching up it draws nothing, but it shows the picture
// and looks at the window's events at least this often all the same.
constexpr std::chrono::microseconds kLongestUnseen{100000};

}  // namespace

Pacer::Pacer(platform::Clock& clock, platform::GraphicsDisplay& display, const platform::ColourGraphicsAdapter& adapter)
    : clock_(clock),
      display_(display),
      adapter_(adapter),
      period_(display.RefreshPeriod()),
      target_(clock.Now()),
      last_refresh_(target_ - period_),
      settled_(target_),
      shown_version_(adapter.Version() - 1) {}

void Pacer::Refresh() {
  last_refresh_ = clock_.Now();
  shown_version_ = adapter_.Version();
  display_.Refresh(adapter_);
  settled_ = clock_.Now();
  if (display_.Closed()) throw WindowClosed{};
}

std::chrono::steady_clock::duration Pacer::Stall(TimePoint now, TimePoint expected) {
  auto late = now - expected;
  return late > kSlack ? late : std::chrono::steady_clock::duration::zero();
}

void Pacer::Pause(std::chrono::microseconds duration) {
  auto now = clock_.Now();
  target_ += Stall(now, settled_) + duration;
  if (now >= target_) {
    if (Changed() && now - last_refresh_ >= kLongestUnseen) Refresh();
    settled_ = clock_.Now();
    return;
  }
  WaitUntil(target_, nullptr);
}

void Pacer::PauseCounts(int counts) { Pause(Counts(counts)); }

bool Pacer::WaitUntil(TimePoint until, platform::KeySource* keys) {
  bool woke_early = false;
  for (;;) {
    auto now = clock_.Now();
    // A wake before its time is the window's doing (a key, uncovering).
    if ((Changed() || woke_early) && now - last_refresh_ >= period_) {
      Refresh();
      now = clock_.Now();
    }
    if (keys && keys->PollKey()) return true;
    if (now >= until) break;
    // With nothing new to show, the sleep lasts to the end; the window's
    // events end it sooner.
    TimePoint wake = Changed() ? std::min(until, std::max(now, last_refresh_ + period_)) : until;
    clock_.Sleep(std::chrono::ceil<std::chrono::microseconds>(wake - now));
    now = clock_.Now();
    auto stall = Stall(now, wake);
    until += stall;
    target_ += stall;
    woke_early = now < wake;
  }
  settled_ = clock_.Now();
  return false;
}

void Pacer::WaitForKey(platform::KeySource& keys, std::chrono::microseconds longest) {
  WaitUntil(clock_.Now() + longest, &keys);
  target_ = settled_ = clock_.Now();
}

}  // namespace logo
