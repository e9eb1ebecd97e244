// FIND space: the best-fitting free run of tape for a wanted length.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// What outlives one run of the command: the pass of the last closest-space report.
struct FindSpaceState {
  int LastPhase = 0;
};

void FindSpace(console::Console& con, core::Catalogue& cat, FindSpaceState& state);

}  // namespace entry
