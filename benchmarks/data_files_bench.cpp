// The data files of a full catalogue: reading both, writing VAR.DAT's text,
// the whole safe save to a temporary folder (also with the history kept)
// against its floor, and the counter table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "benchmarks/full_catalogue.h"
#include "benchmarks/save_floor.h"
#include "core/catalogue_reader.h"
#include "core/counter_table.h"
#include "core/data_files.h"
#include "platform/system/safe_file.h"
#include "session/save_history.h"

namespace {

void ReadFullCatalogue(benchmark::State& state) {
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  const std::string var = core::VarDatText(full), counters = core::CounterFileText(full);
  core::Catalogue cat;
  for (auto _ : state) {
    core::LoadReport report = core::ReadCatalogue(var, counters, cat);
    if (!report.ok()) state.SkipWithError("the full catalogue does not load");
  }
}

void WriteVarDatText(benchmark::State& state) {
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  for (auto _ : state) benchmark::DoNotOptimize(core::VarDatText(full));
}

// The saves against their floor on the temporary folder's disk, in turns
// within each round (the order turning from round to round), so that whatever
// else slows the disk slows the three alike: the floor (bench::FloorSave of
// the same bytes), the safe save of VAR.DAT with its text, and the same save
// as UPDATE files makes it, keeping the pair it replaces in a history already
// holding twenty, the oldest removed as it is made. Each is reported as the
// median of its rounds in microseconds (counters floor_us, save_us,
// history_us), and each save against the floor as the median over the rounds
// of its time over the floor's in the same round (save_ratio,
// history_ratio), which the disk's moods from one second to the next do not
// move; the time of a round is the benchmark's own.
void SavesAgainstTheirFloor(benchmark::State& state) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  const std::string bytes = core::VarDatText(full);
  const fs::path root = fs::temp_directory_path() / ("rk-bench-" + std::to_string(std::random_device()()));
  const fs::path floor = root / "floor", plain = root / "plain", kept = root / "history";
  for (const fs::path& folder : {floor, plain, kept}) fs::create_directories(folder);
  platform::SaveFile(platform::SystemFileOps(), kept / "COUNTERS.DAT", core::CounterFileText(full));
  platform::SaveFile(platform::SystemFileOps(), kept / "VAR.DAT", bytes);
  platform::Drive saving(kept, kept);
  std::time_t when = 1798049825;
  session::HistoryOutcome outcome;
  for (int i = 0; i < 20; ++i) session::SaveKeepingHistory(saving, core::kVarFile, bytes, outcome, when++);

  std::function<bool()> saves[] = {
      [&] { return bench::FloorSave(floor.string(), core::kVarFile, bytes); },
      [&] { return platform::SaveFile(platform::SystemFileOps(), plain / core::kVarFile, core::VarDatText(full)).ok; },
      [&] {
        return session::SaveKeepingHistory(saving, core::kVarFile, core::VarDatText(full), outcome, when++).ok &&
               outcome.warning.empty();
      },
  };
  std::vector<double> us[3];
  std::size_t round = 0;
  for (auto _ : state) {
    for (std::size_t turn = 0; turn < 3; ++turn) {
      std::size_t which = (round + turn) % 3;
      const auto start = Clock::now();
      if (!saves[which]()) state.SkipWithError("a save failed");
      us[which].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ++round;
  }
  const char* ratio_names[] = {"", "save_ratio", "history_ratio"};
  for (std::size_t which = 1; which < 3; ++which) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < us[which].size() && i < us[0].size(); ++i) ratios.push_back(us[which][i] / us[0][i]);
    if (ratios.empty()) continue;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters[ratio_names[which]] = ratios[ratios.size() / 2];
  }
  const char* names[] = {"floor_us", "save_us", "history_us"};
  for (std::size_t which = 0; which < 3; ++which) {
    std::vector<double>& times = us[which];
    if (times.empty()) continue;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    state.counters[names[which]] = times[times.size() / 2];
  }
  fs::remove_all(root);
}

void BuildCounterTable(benchmark::State& state) {
  core::Catalogue cat = bench::ShuffledFullCatalogue();
  for (auto _ : state) {
    core::BuildCounterTable(cat, 4369, core::CounterType::B);
    benchmark::DoNotOptimize(cat.CounterTable().data());
  }
}

BENCHMARK(ReadFullCatalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteVarDatText)->Unit(benchmark::kMicrosecond);
BENCHMARK(SavesAgainstTheirFloor)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BuildCounterTable)->Unit(benchmark::kMicrosecond);

}  // namespace
