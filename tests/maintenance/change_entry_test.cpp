// CHANGE program code.
#include "maintenance/change_entry.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

using rktest::AddShow;
using rktest::Centred;
using rktest::Ended;
using rktest::Rig;

struct ChangeEntry : testing::Test {
  ChangeEntry() {
    AddShow(rig.cat, 3, 0, 24, "Star Trek", 2);
    AddShow(rig.cat, 5, 0, 12, "Casablanca", 1);
    AddShow(rig.cat, 8, 6, 24, "Star Trek", 3);
    before = rig.cat;
  }
  Rig rig;
  core::Catalogue before;
};

TEST_F(ChangeEntry, AsksForTheTitle) {
  ASSERT_EQ(rig.Run("", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(8), Centred("What show would you like to change?"));
  EXPECT_EQ(rig.Row(12), std::string(31, ' ') + "\"");
}

TEST_F(ChangeEntry, OffersTheMatchesInTableOrder) {
  ASSERT_EQ(rig.Run("Star{RET}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(8), Centred("\"Star Trek\""));
  EXPECT_EQ(rig.Row(10), Centred("on tape 3"));
  EXPECT_EQ(rig.Row(12), Centred("Series"));
  EXPECT_EQ(rig.Row(15), Centred(" If this is the one you want to change,"));
  EXPECT_EQ(rig.Row(16), Centred("press F1."));
  EXPECT_EQ(rig.Row(17), Centred("If  not, press any other key."));
  ASSERT_EQ(rig.Run("Star{RET}{F2}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(10), Centred("on tape 8"));
  EXPECT_EQ(rig.Row(12), Centred("Music"));
  ASSERT_EQ(rig.Run("Star{RET}{F2}x", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(10), Centred("There are no shows entered"));
  EXPECT_EQ(rig.Row(11), Centred("by that name."));
  ASSERT_EQ(rig.Run("Star{RET}{F2}xx", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable, before.ShowTable);
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
}

TEST_F(ChangeEntry, MovesTheShowAndItsTotals) {
  {
    Rig asking;
    asking.cat = before;
    ASSERT_EQ(asking.Run("Star{RET}{F1}", maintenance::ChangeEntry), Ended::kScriptExhausted);
    EXPECT_EQ(asking.Row(19), std::string(29, ' ') + "Press one:");
    EXPECT_EQ(asking.Row(23), std::string(32, ' ') + "F4-Keepers");
  }
  ASSERT_EQ(rig.Run("Star{RET}{F1}{F4}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.ShowTable[0], "24Star Trek                   40300");
  EXPECT_EQ(rig.cat.ShowTable[2], before.ShowTable[2]);
  EXPECT_EQ(rig.cat.CategoryCount[2], before.CategoryCount[2] - 1);
  EXPECT_EQ(rig.cat.CategorySlots[2], before.CategorySlots[2] - 24);
  EXPECT_EQ(rig.cat.CategoryCount[4], before.CategoryCount[4] + 1);
  EXPECT_EQ(rig.cat.CategorySlots[4], before.CategorySlots[4] + 24);
  EXPECT_EQ(rktest::ShowCount(rig.cat), 3);
  EXPECT_EQ(rig.cat.ChangedFlag, 1);
  EXPECT_EQ(rig.Row(8), Centred("\"Star Trek\""));
  EXPECT_EQ(rig.Row(10), Centred("on tape 3"));
  EXPECT_EQ(rig.Row(12), Centred("is now listed as:"));
  EXPECT_EQ(rig.Row(13), Centred("Keepers"));
  EXPECT_EQ(rig.Row(18), Centred("Press F1 to change another entry,"));
  EXPECT_EQ(rig.Row(19), Centred(" or any other key if finished changing."));
}

TEST_F(ChangeEntry, TheSameCategoryKeepsTheTotalsButCountsAsAChange) {
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F1}x", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable, before.ShowTable);
  EXPECT_EQ(rig.cat.CategoryCount, before.CategoryCount);
  EXPECT_EQ(rig.cat.CategorySlots, before.CategorySlots);
  EXPECT_EQ(rig.cat.ChangedFlag, 1);
  EXPECT_EQ(rig.Row(13), Centred("Movies"));
}

TEST_F(ChangeEntry, F1StartsAgainFromTheTitle) {
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F3}{F1}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(8), Centred("What show would you like to change?"));
  rig.cat = before;
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F3}{F1}Star Trek{RET}x{F1}{F2}x", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(core::RecordCategory(rig.cat.ShowTable[1]), 3);
  EXPECT_EQ(core::RecordCategory(rig.cat.ShowTable[0]), 2);
  EXPECT_EQ(core::RecordCategory(rig.cat.ShowTable[2]), 2);
  EXPECT_EQ(rig.cat.CategoryCount[1], 0);
  EXPECT_EQ(rig.cat.CategoryCount[2], 2);
  EXPECT_EQ(rig.cat.CategoryCount[3], 1);
  EXPECT_EQ(rig.cat.CategorySlots[2], 48);
}

TEST_F(ChangeEntry, TitlesThatDoNotBeginTheSameAreNotOffered) {
  for (const char* title : {"star", "Trek", "Star Trekx", "Casablancas"}) {
    SCOPED_TRACE(title);
    Rig fresh;
    fresh.cat = before;
    ASSERT_EQ(fresh.Run(std::string(title) + "{RET}", maintenance::ChangeEntry), Ended::kScriptExhausted);
    EXPECT_EQ(fresh.Row(10), Centred("There are no shows entered"));
  }
}

}  // namespace
