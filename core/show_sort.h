// The show table sort every ordered view rests on, and SortState.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace core {

// SortState values.
inline constexpr int kUnsorted = 0;
inline constexpr int kByLength = 1;
inline constexpr int kByTitle = 2;
inline constexpr int kByTape = 3;

// Sorts records 0 to 299 ascending by their text from key_column (1, 3 or 32)
// to column 35, characters compared as signed 8-bit values; stable.
void SortShowTable(Catalogue& cat, int key_column);

// Puts ShowTable into order (1, 2 or 3). Only when a sort is needed: clears the
// screen and shows "Please stand by." in reverse video on row 10 first.
void EnsureSortOrder(console::Console& con, Catalogue& cat, int order);

}  // namespace core
