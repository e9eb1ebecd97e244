// The data files of a full catalogue: reading both, writing VAR.DAT's text,
// the whole safe save to a temporary folder (also with the history kept), and
// the counter table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "benchmarks/full_catalogue.h"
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

// Serialising and the safe save with its two syncs, on the temporary folder's disk.
void SaveVarDat(benchmark::State& state) {
  namespace fs = std::filesystem;
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  const fs::path folder = fs::temp_directory_path() / ("rk-bench-" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  for (auto _ : state) {
    platform::SaveResult saved =
        platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", core::VarDatText(full));
    if (!saved.ok) state.SkipWithError(saved.error.c_str());
  }
  fs::remove_all(folder);
}

// The same save as UPDATE files makes it: the pair it replaces kept in a
// history already holding twenty, the oldest removed once it has landed.
void SaveVarDatKeepingHistory(benchmark::State& state) {
  namespace fs = std::filesystem;
  const core::Catalogue full = bench::ShuffledFullCatalogue();
  const fs::path folder = fs::temp_directory_path() / ("rk-bench-" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  platform::SaveFile(platform::SystemFileOps(), folder / "COUNTERS.DAT", core::CounterFileText(full));
  platform::SaveFile(platform::SystemFileOps(), folder / "VAR.DAT", core::VarDatText(full));
  platform::Drive saving(folder, folder);
  std::time_t when = 1798049825;
  session::HistoryOutcome outcome;
  for (int i = 0; i < 20; ++i)
    session::SaveKeepingHistory(saving, core::kVarFile, core::VarDatText(full), outcome, when++);
  for (auto _ : state) {
    platform::SaveResult saved =
        session::SaveKeepingHistory(saving, core::kVarFile, core::VarDatText(full), outcome, when++);
    if (!saved.ok || !outcome.warning.empty())
      state.SkipWithError(saved.ok ? outcome.warning.c_str() : saved.error.c_str());
  }
  fs::remove_all(folder);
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
BENCHMARK(SaveVarDat)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveVarDatKeepingHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildCounterTable)->Unit(benchmark::kMicrosecond);

}  // namespace
