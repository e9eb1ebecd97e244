// LIST entries: not built yet; returns to the menu at once.
#include "reports/list_entries.h"

namespace reports {

void ListEntries(console::Console&, core::Catalogue&) {}

}  // namespace reports
