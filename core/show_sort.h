// The show table sort every ordered view rests on, and SortState.
#pragma once

#include "core/catalogue.h"

namespace core {

// The first ShowRecord column an order compares: 1 for length (then title,
// category, tape, start), 3 for title, 32 for tape and start. Every order
// compares from there to column 35.
int KeyColumn(SortOrder order);

}  // namespace core
