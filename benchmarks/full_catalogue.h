// The full catalogue the benchmarks work on (300 shows on 90 tapes of 99
// Slots), its records in a shuffled order as years of deletions leave them.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "core/new_catalogue.h"
#include "tools/demo_catalogue.h"

namespace bench {

inline core::Catalogue ShuffledFullCatalogue() {
  const core::Catalogue full = tools::FullCatalogue("03/14/87");
  std::vector<core::ShowRecord> shows(full.ShowTable().begin(), full.ShowTable().begin() + core::MaxShows);
  std::mt19937 random(1987);
  std::shuffle(shows.begin(), shows.end(), random);
  core::Catalogue cat = core::EmptyCatalogue(full.TapesInUse(), full.TapeCapacity(), full.CurrentDate());
  for (const core::ShowRecord& show : shows) {
    cat.AddShow(show.Tape(), show.Start(), show.Length(), show.Title(), show.Category());
  }
  return cat;
}

}  // namespace bench
