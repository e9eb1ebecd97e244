// The counter model. The arithmetic is single precision, step by step, so that
// the readings come out as the recorder's counter table has always given them.
#include "core/counter_table.h"

#include "platform/model/number_text.h"

namespace core {

const std::array<int, 74> CounterCurve{
    41,   80,   120,  160,  200,  240,  281,  322,  363,  404,  446,  488,  531,  573,  616,  659,  703,  746,  791,
    835,  880,  925,  971,  1017, 1064, 1111, 1158, 1205, 1254, 1302, 1351, 1401, 1451, 1502, 1553, 1604, 1657, 1710,
    1763, 1817, 1872, 1927, 1983, 2039, 2097, 2155, 2214, 2274, 2335, 2396, 2459, 2523, 2587, 2653, 2720, 2788, 2857,
    2928, 3000, 3074, 3150, 3227, 3306, 3387, 3471, 3557, 3645, 3737, 3831, 3929, 4032, 4139, 4251, 4369};

namespace {

constexpr int kMarks = 74;
// Must equal the last value of CounterCurve, since the mirror image and the scale are both
// reckoned from it.
constexpr int kReferenceEnd = 4369;

// W[0] to W[74]: the curve itself for type A, its mirror image for type B.
std::array<int, kMarks + 1> WorkingCurve(CounterType type) {
  // Entry 0 stays zero, the reading at the start of the tape.
  std::array<int, kMarks + 1> w{};
  for (int k = 1; k <= kMarks; ++k) {
    // The mirror takes the curve's distances from the end: mark 1 becomes 4369 - 4251 = 118 and
    // mark 73 becomes 4369 - 41 = 4328. Mark 74 is set apart because its index would be -1.
    w[static_cast<std::size_t>(k)] = type == CounterType::A ? CounterCurve[static_cast<std::size_t>(k - 1)]
                                     : k == kMarks
                                         ? kReferenceEnd
                                         : kReferenceEnd - CounterCurve[static_cast<std::size_t>(kMarks - k - 1)];
  }
  return w;
}

}  // namespace

void BuildCounterTable(Catalogue& cat, int end_reading, CounterType type) {
  const std::array<int, kMarks + 1> w = WorkingCurve(type);
  const int capacity = cat.TapeCapacity();
  if (capacity < 1 || capacity > kMostTapeCapacity) return;
  // Starting from the present table lets entry 0 and the entries above the capacity go back
  // unchanged.
  CounterTableEntries table = cat.CounterTable();
  const float scale = static_cast<float>(end_reading) / static_cast<float>(kReferenceEnd);
  for (int i = 1; i < capacity; ++i) {
    // For type A, capacity 60, end reading 8738 and i = 15, x is 18.5. Halfway between marks 746
    // and 791 lies 768.5, and the scale of 2 makes it 1537.
    const float ratio = static_cast<float>(i) / static_cast<float>(capacity);
    const float x = ratio * static_cast<float>(kMarks);
    int j = static_cast<int>(x);
    // Keeps j + 1 within the curve should rounding carry x up to the last mark.
    if (j > kMarks - 1) j = kMarks - 1;
    const float f = x - static_cast<float>(j);
    const int step = w[static_cast<std::size_t>(j + 1)] - w[static_cast<std::size_t>(j)];
    const float rise = f * static_cast<float>(step);
    const float y = static_cast<float>(w[static_cast<std::size_t>(j)]) + rise;
    const float scaled = scale * y;
    table[static_cast<std::size_t>(i)] = static_cast<int>(scaled + 0.5f);
  }
  // The last entry comes straight from the final mark, which is 4369 for both types, so it gives
  // back the end reading.
  const float end = static_cast<float>(w[kMarks]) * scale;
  table[static_cast<std::size_t>(capacity)] = static_cast<int>(end + 0.5f);
  cat.SetCounterTable(table);
}

std::string CounterText(const Catalogue& cat, int slots) { return platform::NumberText(cat.CounterTable(slots)); }

}  // namespace core
