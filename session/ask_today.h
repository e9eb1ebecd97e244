// The date dialogue of start-up.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace session {

// "0" keeps CurrentDate, RETURN takes NextDate, or a month and day.
void AskToday(console::Console& con, core::Catalogue& cat);

}  // namespace session
