// STATUS report: use per category, shares of tape and time, empty space.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace reports {

void StatusReport(console::Console& con, core::Catalogue& cat);

}  // namespace reports
