// LOCATE an entry through the headless console: matches in tape order, each
// shown with its whole tape under the three reverse-video lines.
#include "reports/locate_entry.h"

#include <gtest/gtest.h>

#include "core/show_sort.h"
#include "tests/support/screen_expect.h"
#include "tests/support/rig.h"

namespace {

using rktest::AddShow;
using rktest::Ended;
using rktest::Rig;

using rktest::Centred;

void ExpectKeyLines(const Rig& rig) {
  const char* lines[] = {"Press F1 to look for another show", "with the same title, or press",
                         "any other key to return to the menu."};
  for (int i = 0; i < 3; ++i) {
    int row = 21 + i;
    std::string text = lines[i];
    EXPECT_EQ(rig.Row(row), Centred(text)) << rig.Screen();
    int first = static_cast<int>(80 - text.size()) / 2;
    EXPECT_EQ(rig.headless.screen.AttributeAt(row, first), 0x70);
    EXPECT_EQ(rig.headless.screen.AttributeAt(row, first + static_cast<int>(text.size()) - 1), 0x70);
  }
}

TEST(LocateEntry, AsksForTheTitle) {
  Rig rig;
  ASSERT_EQ(rig.Run("", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(5), Centred("Please enter the title"));
  EXPECT_EQ(rig.Row(6), "");
  EXPECT_EQ(rig.Row(7), Centred("you are looking for."));
  EXPECT_EQ(rig.Row(9), std::string(31, ' ') + "\"");
  EXPECT_TRUE(rig.Row(11).find("Enter the title") != std::string::npos);
}

TEST(LocateEntry, OffersMatchesInTapeOrder) {
  Rig rig;
  AddShow(rig.cat, 12, 0, 12, "Ghost");
  AddShow(rig.cat, 3, 20, 24, "Ghostbusters");
  AddShow(rig.cat, 3, 0, 12, "Alien");
  rig.cat.SortState = core::SortOrder::kByTitle;

  ASSERT_EQ(rig.Run("Ghost{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), Centred("Tape 03"));
  EXPECT_EQ(rig.Row(3).substr(0, 7), "\"Alien\"");
  EXPECT_EQ(rig.Row(4).substr(0, 14), "\"Ghostbusters\"");
  ExpectKeyLines(rig);

  ASSERT_EQ(rig.Run("Ghost{RET}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), Centred("Tape 12"));
  EXPECT_EQ(rig.Row(3).substr(0, 7), "\"Ghost\"");

  ASSERT_EQ(rig.Run("Ghost{RET}{F1}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(10), Centred("There are no shows entered"));
  EXPECT_EQ(rig.Row(11), Centred("by that name."));
  EXPECT_EQ(rig.Row(24), std::string(24, ' ') + "[ Press any key to continue ]");

  ASSERT_EQ(rig.Run("Ghost{RET}x", reports::LocateEntry), Ended::kReturned);
  rktest::ExpectScreen(rig, {});
  EXPECT_EQ(rig.cat.SortState, core::SortOrder::kByTape);
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
}

TEST(LocateEntry, TwoMatchesOnOneTapeShowItTwice) {
  Rig rig;
  AddShow(rig.cat, 5, 30, 12, "Aliens");
  AddShow(rig.cat, 5, 0, 24, "Alien");
  AddShow(rig.cat, 6, 0, 24, "alien nation");
  for (const char* script : {"Alien{RET}", "Alien{RET}{F1}"}) {
    ASSERT_EQ(rig.Run(script, reports::LocateEntry), Ended::kScriptExhausted);
    EXPECT_EQ(rig.Row(1), Centred("Tape 05")) << script;
  }
  ASSERT_EQ(rig.Run("Alien{RET}{F1}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(10), Centred("There are no shows entered"));
  ASSERT_EQ(rig.Run("ALIEN{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(10), Centred("There are no shows entered"));
}

TEST(LocateEntry, KeyLinesOverwriteALongTapeListing) {
  Rig rig;
  for (int i = 0; i < 18; ++i) AddShow(rig.cat, 1, i * 4, 4, "Episode " + std::to_string(10 + i));
  ASSERT_EQ(rig.Run("Episode 27{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), Centred("Tape 01"));
  EXPECT_EQ(rig.Row(3).substr(0, 12), "\"Episode 10\"");
  EXPECT_EQ(rig.Row(20).substr(0, 12), "\"Episode 27\"");
  ExpectKeyLines(rig);
}

}  // namespace
