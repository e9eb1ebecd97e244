// The commands of the menus that live above core, by their menu digits.
#pragma once

#include "core/menus.h"

namespace app {

core::CommandTable BuildCommandTable();

}  // namespace app
