// The state of a new, empty catalogue, for a first start.
#include "core/new_catalogue.h"

#include "core/counter_table.h"

namespace core {
namespace {

// Title phrases for F3 to F8, then the four category names and their tags.
const std::array<std::string, kLabels> kDefaultLabels = {
    " (film)",    " - episode ",     " Part 1", " Part 2", " (repeat)", " (live)", "Films",
    "Television", "Music and stage", "Keepers", "FILM",    "TV",        "MUSIC",   "KEEPER",
};

}  // namespace

Catalogue EmptyCatalogue(int tapes, int capacity, const std::string& today) {
  Catalogue cat(tapes, capacity, today, kDefaultLabels);
  BuildCounterTable(cat, 4369, CounterType::A);
  return cat;
}

}  // namespace core
