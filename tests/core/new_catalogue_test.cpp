// The state of a new, empty catalogue.
#include "core/new_catalogue.h"

#include <gtest/gtest.h>

#include "core/counter_table.h"

namespace {

TEST(EmptyCatalogue, HasNoShowsTheDefaultLabelsAndTheReferenceCounters) {
  core::Catalogue cat = core::EmptyCatalogue(12, 74, "07/04/86");
  EXPECT_EQ(cat.FreeSlotTotal(), 12 * 74);
  EXPECT_EQ(cat.EmptyTapeText(), "74");
  EXPECT_EQ(cat.CurrentDate(), "07/04/86");
  for (const core::ShowRecord& record : cat.ShowTable()) EXPECT_EQ(record, core::ShowRecord());
  // All 90 tape records are compared, not just the 12 in use, and each must be blank at the
  // capacity given, 74 Slots.
  for (int t = 1; t <= 90; ++t) EXPECT_EQ(cat.TapeTable()[static_cast<std::size_t>(t)], core::EmptyTapeRecord(74));
  // Counter tables are numbered from 1 and the curve from 0, so table 74 is compared with curve
  // entry 73.
  for (int k = 1; k <= 74; ++k) {
    EXPECT_EQ(cat.CounterTable(k), core::CounterCurve[static_cast<std::size_t>(k - 1)]);
  }
  for (int i = 1; i <= 14; ++i) EXPECT_FALSE(cat.LabelTable(i).empty()) << i;
  for (int i = 11; i <= 14; ++i) EXPECT_LE(cat.LabelTable(i).size(), 8u);  // tags fit from column 73
}

}  // namespace
