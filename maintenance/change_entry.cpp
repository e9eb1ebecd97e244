// CHANGE program code: not built yet; returns to the menu at once.
#include "maintenance/change_entry.h"

namespace maintenance {

void ChangeEntry(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
