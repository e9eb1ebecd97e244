// The show table sort on a full table in the reverse of the wanted order.
#include <benchmark/benchmark.h>

#include "core/show_sort.h"
#include "platform/model/number_text.h"

namespace {

core::Catalogue ReverseTapeOrder() {
  core::Catalogue cat;
  for (int i = 0; i < core::MaxShows; ++i) {
    int n = core::MaxShows - 1 - i;
    cat.ShowTable[static_cast<std::size_t>(i)] =
        core::ShowRecord(1, "Show number " + platform::NumberText(n), 1, n / 4 + 1, n % 4);
  }
  return cat;
}

void SortThreeHundredShowsInReverseOrder(benchmark::State& state) {
  const core::Catalogue reversed = ReverseTapeOrder();
  core::Catalogue cat = reversed;
  for (auto _ : state) {
    state.PauseTiming();
    cat.ShowTable = reversed.ShowTable;
    state.ResumeTiming();
    core::SortShowTable(cat, 32);
    benchmark::DoNotOptimize(cat.ShowTable.data());
  }
}
BENCHMARK(SortThreeHundredShowsInReverseOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
