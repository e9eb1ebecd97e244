// The show table sort every ordered view rests on, and SortState.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace core {

// Sorts records 0 to 299 ascending by their text from key_column (1, 3 or 32)
// to column 35, characters compared as signed 8-bit values; stable.
void SortShowTable(Catalogue& cat, int key_column);

// Puts ShowTable into the order. Only when a sort is needed: clears the
// screen and shows "Please stand by." in reverse video on row 10 first.
void EnsureSortOrder(console::Console& con, Catalogue& cat, SortOrder order);

}  // namespace core
