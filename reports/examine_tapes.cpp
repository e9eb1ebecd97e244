// EXAMINE/LABEL tapes: not built yet; returns to the menu at once.
#include "reports/examine_tapes.h"

namespace reports {

void ExamineTapes(console::Console&, core::Catalogue&) {}

}  // namespace reports
