// DELETE entries: not built yet; returns to the menu at once.
#include "reports/delete_entry.h"

namespace reports {

void DeleteEntry(console::Console&, core::Catalogue&) {}

}  // namespace reports
