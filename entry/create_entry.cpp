// CREATE entries: not built yet; returns to the menu at once.
#include "entry/create_entry.h"

namespace entry {

void CreateEntry(console::Console&, core::Catalogue&) {}

}  // namespace entry
