// The whole FIND space search at its worst: 90 tapes of 99 Slots, every other
// Slot recorded, so that no run is longer than one Slot. Asking for two Slots
// tries every size up to the capacity in both passes, and the largest-space
// search then comes down from the top again.
#include <benchmark/benchmark.h>

#include "console/numbers.h"
#include "entry/find_space.h"

namespace {

core::Catalogue WorstFragmentation() {
  constexpr int kCapacity = 99;
  core::Catalogue cat;
  cat.TapesInUse = core::MaxTapes;
  cat.TapeCapacity = kCapacity;
  cat.EmptyTapeText = console::TwoDigitText(kCapacity);
  for (int t = 1; t <= core::MaxTapes; ++t) {
    std::string slots;
    for (int s = 0; s < kCapacity; ++s) slots += s % 2 == 0 ? 'X' : '-';
    cat.TapeTable[static_cast<std::size_t>(t)] = "X" + slots + "X" + console::TwoDigitText(kCapacity / 2);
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

}  // namespace
