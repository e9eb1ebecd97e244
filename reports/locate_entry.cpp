// LOCATE an entry: not built yet; returns to the menu at once.
#include "reports/locate_entry.h"

namespace reports {

void LocateEntry(console::Console&, core::Catalogue&) {}

}  // namespace reports
