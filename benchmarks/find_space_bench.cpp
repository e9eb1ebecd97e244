// The whole FIND space search on 90 tapes of 99 Slots, each holding three
// shows with a Slot free before, between and after them, so that no run is
// longer than one Slot: asking for two Slots finds nothing at any size, and the
// largest-space search comes down to one Slot. And the same tapes with one run
// of 60 Slots in the middle of the last one, found only after every smaller size.
#include <benchmark/benchmark.h>

#include "core/new_catalogue.h"
#include "entry/find_space.h"

namespace {

constexpr int kCapacity = 99;

// Shows on Slots 1-32, 34-65 and 67-97 of every tape but the last; on the last,
// the shows given.
core::Catalogue Fragmented(std::initializer_list<std::pair<int, int>> last_tape) {
  core::Catalogue cat = core::EmptyCatalogue(core::MaxTapes, kCapacity, "03/14/87");
  for (int t = 1; t < core::MaxTapes; ++t) {
    cat.AddShow(t, 1, 32, "First", 1);
    cat.AddShow(t, 34, 32, "Second", 2);
    cat.AddShow(t, 67, 31, "Third", 3);
  }
  for (auto [start, length] : last_tape) cat.AddShow(core::MaxTapes, start, length, "Last", 4);
  return cat;
}

core::Catalogue WorstFragmentation() { return Fragmented({{1, 32}, {34, 32}, {67, 31}}); }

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
  const core::Catalogue cat = Fragmented({{0, 20}, {80, 19}});
  for (auto _ : state) {
    entry::SpaceSearch search{2, 2};
    bool found = entry::ContinueSearch(cat, search);
    benchmark::DoNotOptimize(search);
    if (!found || search.size != 60 || search.search_tape != core::MaxTapes) {
      state.SkipWithError("unexpected search result");
    }
  }
}
BENCHMARK(FindSpaceSearchOneLongRunOnTheLastTape)->Unit(benchmark::kMicrosecond);

}  // namespace
