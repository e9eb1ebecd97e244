// EXAMINE/LABEL tapes: one tape, its label, all tapes, all labels.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

void ExamineTapes(console::Console& con, core::Catalogue& cat);

}  // namespace reports
