// RESET shorthand: not built yet; returns to the menu at once.
#include "maintenance/reset_shorthand.h"

namespace maintenance {

void ResetShorthand(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
