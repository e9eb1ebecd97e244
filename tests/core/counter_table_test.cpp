// The counter model against the reference tables of the recorder's counter.
#include "core/counter_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/rig.h"

namespace {

using core::CounterType;

// Besides handing back readings first to last, both included, each call checks what must hold for
// its table: entry 0 and the entries past the capacity are 0, and the last Slot has exactly the
// end reading.
std::vector<int> Entries(int capacity, int end_reading, CounterType type, int first, int last) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, capacity);
  core::BuildCounterTable(cat, end_reading, type);
  EXPECT_EQ(cat.CounterTable(0), 0);
  for (int k = capacity + 1; k <= core::kMostTapeCapacity; ++k) {
    EXPECT_EQ(cat.CounterTable(k), 0) << "entry " << k << " above the capacity was touched";
  }
  EXPECT_EQ(cat.CounterTable(capacity), end_reading);
  return {cat.CounterTable().begin() + first, cat.CounterTable().begin() + last + 1};
}

TEST(BuildCounterTable, ReproducesTheReferenceTables) {
  // Readings are scaled to the end reading and rounded: 41 * 2000 / 4369 = 18.8 gives 19. Type B
  // is type A run from the other end, so its first entry is 4369 - 4251 = 118 and its entry 73 is
  // 4369 - 41 = 4328.
  struct Case {
    int capacity, end_reading;
    CounterType type;
    int first, last;
    std::vector<int> want;
  } cases[] = {
      {74, 4369, CounterType::A, 1, 5, {41, 80, 120, 160, 200}},
      {74, 4369, CounterType::A, 72, 74, {4139, 4251, 4369}},
      {74, 4369, CounterType::B, 1, 5, {118, 230, 337, 440, 538}},
      {74, 4369, CounterType::B, 72, 74, {4289, 4328, 4369}},
      {74, 2000, CounterType::A, 1, 5, {19, 37, 55, 73, 92}},
      {10, 1000, CounterType::A, 1, 10, {68, 139, 214, 294, 379, 472, 575, 690, 826, 1000}},
      {10, 1000, CounterType::B, 1, 10, {174, 310, 425, 528, 621, 706, 786, 861, 932, 1000}},
      {1, 555, CounterType::A, 1, 1, {555}},
      {99, 9999, CounterType::B, 99, 99, {9999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " end " << c.end_reading << " type "
                                    << (c.type == CounterType::A ? "A" : "B"));
    EXPECT_EQ(Entries(c.capacity, c.end_reading, c.type, c.first, c.last), c.want);
  }
}

TEST(BuildCounterTable, TheReferenceTapeGivesTheCurveItselfAndHalfAsManySlotsEveryOtherValue) {
  std::vector<int> curve(core::CounterCurve.begin(), core::CounterCurve.end());
  EXPECT_EQ(Entries(74, 4369, CounterType::A, 1, 74), curve);
  std::vector<int> even;
  // curve[0] belongs to Slot 1, so the odd indexes are Slots 2, 4 and on to 74. With 37 Slots each
  // one covers two of the curve's, and the wanted values start 80, 160.
  for (std::size_t k = 1; k < curve.size(); k += 2) even.push_back(curve[k]);
  EXPECT_EQ(Entries(37, 4369, CounterType::A, 1, 37), even);
}

TEST(BuildCounterTable, NeverDecreasesForAnyCapacityOrReading) {
  for (int capacity : {2, 9, 37, 73, 74, 75, 80, 99}) {
    for (int end_reading : {100, 4369, 9999}) {
      for (CounterType type : {CounterType::A, CounterType::B}) {
        std::vector<int> table = Entries(capacity, end_reading, type, 0, capacity);
        for (std::size_t k = 1; k < table.size(); ++k) {
          // Equal neighbours pass: an end reading of 100 spread over 99 Slots leaves steps that
          // can round to nothing.
          ASSERT_LE(table[k - 1], table[k]) << "capacity " << capacity << " end " << end_reading << " entry " << k;
        }
      }
    }
  }
}

}  // namespace
