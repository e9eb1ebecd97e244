// The commands of the menus that live above core, by their menu digits.
#pragma once

#include "session/menus.h"

namespace app {

session::CommandTable BuildCommandTable();

}  // namespace app
