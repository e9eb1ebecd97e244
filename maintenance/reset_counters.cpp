// RESET counters: not built yet; returns to the menu at once.
#include "maintenance/reset_counters.h"

namespace maintenance {

void ResetCounters(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
