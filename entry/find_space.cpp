// FIND space: not built yet; returns to the menu at once.
#include "entry/find_space.h"

namespace entry {

void FindSpace(console::Console&, core::Catalogue&, FindSpaceState&) {}

}  // namespace entry
