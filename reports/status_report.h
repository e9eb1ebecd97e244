// STATUS report: use per category, shares of tape and time, empty space.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

// One line of the report's figures: a category's or the total's.
struct StatusLine {
  int items = 0;
  int slots = 0;
  float tape_share = 0;          // per cent of all Slots of the tapes in use
  float total_share = 0;         // per cent of all recorded Slots
  bool has_total_share = false;  // false while no show is recorded
};

// The figures the report shows, from the kept counters alone.
struct StatusFigures {
  StatusLine categories[core::kCategories];  // categories 1 to 4
  StatusLine total;
  int free_slots = 0;
  int average_free_minutes = 0;  // free time per tape in use, to the nearest minute
};
StatusFigures StatusFiguresOf(const core::Catalogue& cat);

void StatusReport(console::Console& con, core::Catalogue& cat);

}  // namespace reports
