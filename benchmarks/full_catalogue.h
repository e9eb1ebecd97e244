// The full catalogue the benchmarks work on (300 shows on 90 tapes of 99
// Slots), its records in a shuffled order as years of deletions leave them.
#pragma once

#include <algorithm>
#include <random>

#include "tools/demo_catalogue.h"

namespace bench {

inline core::Catalogue ShuffledFullCatalogue() {
  core::Catalogue cat = tools::FullCatalogue("03/14/87");
  std::mt19937 random(1987);
  std::shuffle(cat.ShowTable.begin(), cat.ShowTable.begin() + core::MaxShows, random);
  cat.SortState = core::SortOrder::kUnsorted;
  return cat;
}

}  // namespace bench
