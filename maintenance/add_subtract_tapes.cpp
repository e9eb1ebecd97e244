// ADD/SUBTRACT tapes: not built yet; returns to the menu at once.
#include "maintenance/add_subtract_tapes.h"

namespace maintenance {

void AddSubtractTapes(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
