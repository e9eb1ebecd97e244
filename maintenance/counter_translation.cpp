// PERFORM counter translation: not built yet; returns to the menu at once.
#include "maintenance/counter_translation.h"

namespace maintenance {

void CounterTranslation(console::Console&, core::Catalogue&) {}

}  // namespace maintenance
