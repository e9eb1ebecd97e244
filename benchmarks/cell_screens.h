// The screens whose drawing the cell benchmarks measure: a form in several
// colours with a line being typed, the same form after one more character,
// and a report screen on which every cell differs from the form's.
#pragma once

#include "platform/model/screen.h"

namespace bench {

// The cursor stands after the typed part of a title.
platform::TextScreen FormScreen();
// FormScreen with one more character typed: one cell changed, the cursor moved.
platform::TextScreen TypedScreen();
// A listing in other colours: every cell of FormScreen changed.
platform::TextScreen ReportScreen();

}  // namespace bench
