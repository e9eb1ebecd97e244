// CREATE entries: records one new show on a tape.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

void CreateEntry(console::Console& con, core::Catalogue& cat);

}  // namespace entry
