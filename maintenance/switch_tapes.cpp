// SWITCH tape numbers: not built yet; returns to the menu at once.
#include "maintenance/switch_tapes.h"

namespace maintenance {

void SwitchTapes(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
