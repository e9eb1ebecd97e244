// Placeholder until the counter model lands.
#include "core/counter_table.h"

namespace core {

const std::array<int, 74> CounterCurve{};
void BuildCounterTable(Catalogue&, int, CounterType) {}

}  // namespace core
