// Each command's work on a full catalogue, through the headless console: the
// keys that pick a listing are typed ahead, and every page is turned at once,
// so what is timed is the sorting, the searching and the drawing of the screens.
#include <benchmark/benchmark.h>

#include <functional>

#include "benchmarks/full_catalogue.h"
#include "console/console.h"
#include "core/show_sort.h"
#include "entry/tape_listing.h"
#include "maintenance/keepers_empties.h"
#include "platform/headless/headless.h"
#include "reports/list_entries.h"
#include "reports/status_report.h"

namespace {

using Command = std::function<void(console::Console&, core::Catalogue&)>;

// One run of the command a timing: on a fresh copy of the shuffled catalogue
// (so that every run sorts), with the script typed and spare keys for pages.
void RunCommand(benchmark::State& state, const std::string& script, const Command& command) {
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  platform::headless::HeadlessConsole headless;
  console::Console con(headless.devices());
  core::Catalogue cat;
  for (auto _ : state) {
    state.PauseTiming();
    cat = full;
    headless.keys = platform::headless::ScriptKeys();
    headless.Type(script + std::string(40, 'x'));
    state.ResumeTiming();
    try {
      command(con, cat);
    } catch (const platform::headless::ScriptExhausted&) {
      state.SkipWithError("the command wanted more keys than it was given");
      break;
    }
    benchmark::DoNotOptimize(headless.screen.Version());
  }
}

void ListAllShowsByLength(benchmark::State& state) { RunCommand(state, "15", reports::ListEntries); }
void ListAllShowsByTitle(benchmark::State& state) { RunCommand(state, "25", reports::ListEntries); }
void ShowOneTape(benchmark::State& state) {
  RunCommand(state, "", [](console::Console& con, core::Catalogue& cat) {
    entry::ShowTape(con, cat, 45, entry::ShowTapeForm::kSorted);
  });
}
void ListKeeperTapes(benchmark::State& state) { RunCommand(state, "{F1}", maintenance::ListKeepersEmpties); }
void ListEmptyTapes(benchmark::State& state) { RunCommand(state, "x", maintenance::ListKeepersEmpties); }
void ShowStatusReport(benchmark::State& state) { RunCommand(state, "", reports::StatusReport); }

// The sort on its own, by each key column from the same shuffled table.
void SortShuffledFullCatalogue(benchmark::State& state) {
  const core::SortOrder order = state.range(0) == 1   ? core::SortOrder::kByLength
                                : state.range(0) == 3 ? core::SortOrder::kByTitle
                                                      : core::SortOrder::kByTape;
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  core::Catalogue cat = full;
  for (auto _ : state) {
    state.PauseTiming();
    cat = full;
    state.ResumeTiming();
    cat.SortShowTable(order);
    benchmark::DoNotOptimize(cat.ShowTable().data());
  }
}

BENCHMARK(SortShuffledFullCatalogue)->Arg(1)->Arg(3)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListAllShowsByLength)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListAllShowsByTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowOneTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListKeeperTapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListEmptyTapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowStatusReport)->Unit(benchmark::kMicrosecond);

}  // namespace
