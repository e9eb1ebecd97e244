// The whole FIND space search on 90 tapes of 99 Slots with every other Slot
// recorded, so that no run is longer than one Slot: asking for two Slots finds
// nothing at any size, and the largest-space search comes down to one Slot.
// And the same tapes with one run of 60 Slots in the middle of the last one,
// found only by the second pass after every smaller size.
#include <benchmark/benchmark.h>

#include "entry/find_space.h"
#include "platform/model/number_text.h"

namespace {

constexpr int kCapacity = 99;

core::Catalogue WorstFragmentation() {
  core::Catalogue cat;
  cat.TapesInUse = core::MaxTapes;
  cat.TapeCapacity = kCapacity;
  cat.EmptyTapeText = platform::TwoDigitText(kCapacity);
  for (int t = 1; t <= core::MaxTapes; ++t) {
    std::string slots;
    for (int s = 0; s < kCapacity; ++s) slots += s % 2 == 0 ? 'X' : '-';
    cat.TapeTable[static_cast<std::size_t>(t)] = "X" + slots + "X" + platform::TwoDigitText(kCapacity / 2);
  }
  return cat;
}

void FindSpaceSearchWorstFragmentation(benchmark::State& state) {
  const core::Catalogue cat = WorstFragmentation();
  for (auto _ : state) {
    entry::SpaceSearch search{2, 2};
    bool found = entry::ContinueSearch(cat, search);
    entry::FindLargestRun(cat, search);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(search);
    if (found || search.size != 1) state.SkipWithError("unexpected search result");
  }
}
BENCHMARK(FindSpaceSearchWorstFragmentation)->Unit(benchmark::kMicrosecond);

void FindSpaceSearchOneLongRunOnTheLastTape(benchmark::State& state) {
  core::Catalogue cat = WorstFragmentation();
  std::string& last = cat.TapeTable[core::MaxTapes];
  last.replace(20, 61, "X" + std::string(60, '-'));
  int free = 0;
  for (int s = 1; s <= kCapacity; ++s) free += last[static_cast<std::size_t>(s)] == '-';
  last.replace(kCapacity + 2, 2, platform::TwoDigitText(free));
  for (auto _ : state) {
    entry::SpaceSearch search{2, 2};
    bool found = entry::ContinueSearch(cat, search);
    benchmark::DoNotOptimize(search);
    if (!found || search.size != 60 || search.SearchTape != core::MaxTapes) {
      state.SkipWithError("unexpected search result");
    }
  }
}
BENCHMARK(FindSpaceSearchOneLongRunOnTheLastTape)->Unit(benchmark::kMicrosecond);

}  // namespace
