// The counter model: the reference curve and the CounterTable computed from one
// end-of-tape reading and the recorder's counter type.
#pragma once

#include <array>

#include "core/catalogue.h"

namespace core {

// A: small steps at the start of the tape, large at the end; B: the mirror image.
enum class CounterType { A, B };

// The 74 reference counter values.
extern const std::array<int, 74> CounterCurve;

// Fills CounterTable entries 0 to TapeCapacity from the end-of-tape reading.
void BuildCounterTable(Catalogue& cat, int end_reading, CounterType type);

}  // namespace core
