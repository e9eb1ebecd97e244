// Occupying and releasing Slots, and the empty-tape test.
#include "entry/occupancy.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

// Checks how OccupySlots and ReleaseSlots rewrite a tape's text record and how IsEmptyTape reads
// it. A record is a border X, one mark per Slot, a second border X and two digits counting the
// free Slots, so 74 Slots give 78 characters and Slot s stands at index s + 1. Releasing the range
// just occupied has to bring back the earlier text, with the marks of a show already on the tape
// untouched.
TEST(Occupancy, OccupyMarksOnlyThoseSlotsAndReleaseRestoresTheRecord) {
  // Tape 4 already holds a show on Slots 20 to 29.
  struct Case { int start, length; } cases[] = {{0, 20}, {0, 1}, {73, 1}, {30, 44}, {10, 5}, {40, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.length));
    core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
    rktest::AddShow(cat, 4, 20, 10, "Already there");
    const std::string before = cat.TapeTable[4];
    entry::OccupySlots(cat, 4, c.start, c.length);
    const std::string& after = cat.TapeTable[4];
    ASSERT_EQ(after.size(), 78u);
    EXPECT_EQ(after[0], 'X');
    EXPECT_EQ(after[75], 'X');
    for (int s = 0; s < 74; ++s) {
      bool occupied = (s >= 20 && s < 30) || (s >= c.start && s < c.start + c.length);
      EXPECT_EQ(after[static_cast<std::size_t>(s + 1)], occupied ? 'X' : '-') << s;
    }
    // The show already there leaves 64 of the 74 Slots free, so occupying 44 more must write 20.
    int free = 64 - c.length;
    EXPECT_EQ(after.substr(76), (free < 10 ? "0" : "") + std::to_string(free));
    entry::ReleaseSlots(cat, 4, c.start, c.length);
    EXPECT_EQ(cat.TapeTable[4], before);
  }
}

TEST(Occupancy, AWholeTapeReadsDoubleZero) {
  core::Catalogue cat = rktest::EmptyCatalogue(3, 24);
  entry::OccupySlots(cat, 2, 0, 24);
  EXPECT_EQ(cat.TapeTable[2], std::string(26, 'X') + "00");
  EXPECT_FALSE(entry::IsEmptyTape(cat, 2));
  entry::ReleaseSlots(cat, 2, 0, 24);
  EXPECT_TRUE(entry::IsEmptyTape(cat, 2));
}

TEST(IsEmptyTape, JudgesByTheFreeCountAlone) {
  core::Catalogue cat = rktest::EmptyCatalogue(3, 74);
  EXPECT_TRUE(entry::IsEmptyTape(cat, 1));
  EXPECT_TRUE(entry::IsEmptyTape(cat, 90));  // tapes beyond those in use are empty
  rktest::AddShow(cat, 1, 73, 1, "Last Slot");
  EXPECT_FALSE(entry::IsEmptyTape(cat, 1));
  // Only the count digits change here, from 74 to 73; no mark says X, yet the tape must stop
  // counting as empty.
  cat.TapeTable[2].replace(76, 2, "73");
  EXPECT_FALSE(entry::IsEmptyTape(cat, 2));
}

}  // namespace
