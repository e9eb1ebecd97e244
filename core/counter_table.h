// The counter model: the reference curve and the CounterTable computed from one
// end-of-tape reading and the recorder's counter type.
#pragma once

#include <array>
#include <string>

#include "core/catalogue.h"

namespace core {

// A: small steps at the start of the tape, large at the end; B: the mirror image.
enum class CounterType { A, B };

// The 74 reference counter values, one for each five minutes of a 74-Slot tape.
extern const std::array<int, 74> CounterCurve;

// Fills CounterTable entries 1 to TapeCapacity from the end-of-tape reading
// (100 to 9999); entry 0 and the entries above TapeCapacity are left alone.
void BuildCounterTable(Catalogue& cat, int end_reading, CounterType type);

// The counter reading after `slots` Slots as the screens and lists show it ("1017").
std::string CounterText(const Catalogue& cat, int slots);

}  // namespace core
