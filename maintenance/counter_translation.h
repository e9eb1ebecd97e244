// PERFORM counter translation: playing time to counter reading and back.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

void CounterTranslation(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
