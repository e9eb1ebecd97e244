// The show table sort on a full table in the reverse of the wanted order.
#include <benchmark/benchmark.h>

#include "core/new_catalogue.h"
#include "core/show_sort.h"
#include "platform/model/number_text.h"

namespace {

// Times the by-tape sort on 300 one-Slot shows entered from tape 75, Slot 3 down to tape 1, Slot
// 0.
core::Catalogue ReverseTapeOrder() {
  core::Catalogue cat = core::EmptyCatalogue(core::MaxTapes, 74, "03/14/87");
  for (int n = core::MaxShows - 1; n >= 0; --n)
    cat.AddShow(n / 4 + 1, n % 4, 1, "Show number " + platform::NumberText(n), 1);
  return cat;
}

void SortThreeHundredShowsInReverseOrder(benchmark::State& state) {
  const core::Catalogue reversed = ReverseTapeOrder();
  core::Catalogue cat = reversed;
  for (auto _ : state) {
    state.PauseTiming();
    // The sort works in place, so the reversed table is copied back before each pass, with the
    // clock stopped.
    cat = reversed;
    state.ResumeTiming();
    cat.SortShowTable(core::SortOrder::kByTape);
    benchmark::DoNotOptimize(cat.ShowTable().data());
  }
}
BENCHMARK(SortThreeHundredShowsInReverseOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
