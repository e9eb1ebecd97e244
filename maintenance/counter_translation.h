// PERFORM counter translation: playing time to counter reading and back.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace maintenance {

// Where a counter reading falls on the tape.
struct CounterPlace {
  enum Kind {
    kExact,      // CounterTable entry `mark` equals the reading (the earliest such mark)
    kBetween,    // between marks `mark` and `mark` + 1; mark 0 below entry 1
    kBeyondEnd,  // above the end-of-tape reading, entry TapeCapacity
  } kind;
  int mark;
};

CounterPlace FindCounter(const core::Catalogue& cat, int counter);

void CounterTranslation(console::Console& con, core::Catalogue& cat);

}  // namespace maintenance
