// RESET counters: calibrates the counter readings from one end-of-tape reading.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void ResetCounters(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
