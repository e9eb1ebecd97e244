// LIST keepers/empties: not built yet; returns to the menu at once.
#include "maintenance/keepers_empties.h"

namespace maintenance {

void ListKeepersEmpties(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
