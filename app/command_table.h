// The menus' dispatch table: every command of REELKP by its menu digit.
#pragma once

#include "core/menus.h"
#include "entry/find_space.h"

namespace app {

// The table refers to find_state, which must outlive it.
core::CommandTable BuildCommandTable(entry::FindSpaceState& find_state);

}  // namespace app
