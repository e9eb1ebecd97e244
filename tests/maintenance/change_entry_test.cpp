// CHANGE program code.
#include "maintenance/change_entry.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;

// Scripts of keys drive the category change of a show, and the screen and catalogue are checked
// afterwards. Each run starts at the title question, walks the shows that begin with the answer,
// then takes a category key and ends on a result screen. A script that runs out while a key is
// awaited ends as kScriptExhausted, which leaves that screen to be examined; kReturned means the
// command finished by itself. The constructor copies the filled catalogue into before, so tests
// can compare against it or give it to further rigs.
struct ChangeEntry : testing::Test {
  ChangeEntry() {
    rktest::AddStarShows(rig.cat);
    before = rig.cat;
  }
  Rig rig;
  core::Catalogue before;
};

// Screens are maps from row number to the full text of the row. Row 12 holds just the opening
// quote in column 32, after 31 blanks, where the title is typed.
const std::map<int, std::string> kAsking = {{8, Centred("What show would you like to change?")},
                                            {12, std::string(31, ' ') + "\""}};

const std::map<int, std::string> kNoShows = {
    {10, Centred("There are no shows entered")}, {11, Centred("by that name.")}, {24, rktest::kKeyPrompt}};

// The screen that offers a show for the change.
std::map<int, std::string> Candidate(const std::string& title, int tape, const std::string& category) {
  // The blanks inside these texts, such as the one before "If this", belong to the expected text
  // and must match the program's.
  return {{8, Centred("\"" + title + "\"")}, {10, Centred("on tape " + std::to_string(tape))},
          {12, Centred(category)},           {15, Centred(" If this is the one you want to change,")},
          {16, Centred("press F1.")},        {17, Centred("If  not, press any other key.")}};
}

// The screen after the change.
std::map<int, std::string> Changed(const std::string& title, int tape, const std::string& category) {
  return {{8, Centred("\"" + title + "\"")},
          {10, Centred("on tape " + std::to_string(tape))},
          {12, Centred("is now listed as:")},
          {13, Centred(category)},
          {18, Centred("Press F1 to change another entry,")},
          {19, Centred(" or any other key if finished changing.")}};
}

TEST_F(ChangeEntry, AsksForTheTitle) {
  ASSERT_EQ(rig.Run("", maintenance::ChangeEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, kAsking);
}

// Any key but F1 declines a show, so "x" and {F2} both move on to the next match. The table order
// is Stardust, Star Wars, Star Trek on tape 3, then Star Trek on tape 8.
TEST_F(ChangeEntry, OffersTheMatchesInTableOrder) {
  // Title order would offer "Star Trek" first.
  struct Step {
    std::string declined;
    std::map<int, std::string> screen;
  } steps[] = {
      {"", Candidate("Stardust", 2, "Movies")},
      {"x", Candidate("Star Wars", 1, "Movies")},
      {"x{F2}", Candidate("Star Trek", 3, "Series")},
      {"x{F2}x", Candidate("Star Trek", 8, "Music")},
      {"x{F2}xx", kNoShows},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.declined);
    // Every step replays the search from the title in its own rig, so nothing from a longer or
    // shorter script is left on its screen.
    Rig fresh;
    fresh.cat = before;
    ASSERT_EQ(fresh.Run("Star{RET}" + step.declined, maintenance::ChangeEntry), Ended::kScriptExhausted);
    ExpectScreen(fresh, step.screen);
  }
  // Four keys decline the four matches and the fifth answers the key prompt of the "no shows"
  // screen, so the command returns. Turning down everything must leave the flag clear.
  ASSERT_EQ(rig.Run("Star{RET}x{F2}xxx", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
  EXPECT_FALSE(rig.cat.ChangedFlag());
}

TEST_F(ChangeEntry, MovesTheShowAndItsTotals) {
  {
    Rig asking;
    asking.cat = before;
    ASSERT_EQ(asking.Run("Star Trek{RET}{F1}", maintenance::ChangeEntry), Ended::kScriptExhausted);
    // The category choices appear in rows 19 to 23 while the offered show stays above them, so the
    // expected screen is the candidate plus five rows.
    std::map<int, std::string> screen = Candidate("Star Trek", 3, "Series");
    screen[19] = std::string(29, ' ') + "Press one:";
    screen[20] = std::string(32, ' ') + "F1-Movies";
    screen[21] = std::string(32, ' ') + "F2-Series";
    screen[22] = std::string(32, ' ') + "F3-Music";
    screen[23] = std::string(32, ' ') + "F4-Keepers";
    ExpectScreen(asking, screen);
  }
  ASSERT_EQ(rig.Run("Star Trek{RET}{F1}{F4}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  // The record reads 24 Slots, the title padded to 28 characters, category 4, then tape 03. The
  // category digit is the part that the change rewrites.
  EXPECT_EQ(rig.cat.ShowTable()[3].Text(), "24Star Trek                   40300");
  // The other Star Trek, on tape 8, has the same title and must not be touched by a change to the
  // first one.
  EXPECT_EQ(rig.cat.ShowTable()[5], before.ShowTable()[5]);
  // One show of 24 Slots leaves category 2 and enters category 4, so counts move by 1 and Slots by
  // 24. The number of shows stays the same.
  EXPECT_EQ(rig.cat.CategoryCount(2), before.CategoryCount(2) - 1);
  EXPECT_EQ(rig.cat.CategorySlots(2), before.CategorySlots(2) - 24);
  EXPECT_EQ(rig.cat.CategoryCount(4), before.CategoryCount(4) + 1);
  EXPECT_EQ(rig.cat.CategorySlots(4), before.CategorySlots(4) + 24);
  EXPECT_EQ(rktest::ShowCount(rig.cat), rktest::ShowCount(before));
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectScreen(rig, Changed("Star Trek", 3, "Keepers"));
}

// Casablanca is already under Movies, so choosing F1 again puts it back where it was and the
// totals come out equal. The flag is still set, and the result screen is still shown.
TEST_F(ChangeEntry, TheSameCategoryKeepsTheTotalsButCountsAsAChange) {
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F1}x", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
  EXPECT_EQ(rig.cat.CategoryCount(), before.CategoryCount());
  EXPECT_EQ(rig.cat.CategorySlots(), before.CategorySlots());
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectScreen(rig, Changed("Casablanca", 5, "Movies"));
}

TEST_F(ChangeEntry, F1StartsAgainFromTheTitle) {
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F3}{F1}", maintenance::ChangeEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, kAsking);
  // The run above has already moved Casablanca, so the catalogue is put back before the longer
  // script repeats that change.
  rig.cat = before;
  // In one run Casablanca goes to category 3, F1 asks for another title, the first Star Trek is
  // declined with "x", and the second goes to category 2. The last "x" finishes.
  ASSERT_EQ(rig.Run("Casa{RET}{F1}{F3}{F1}Star Trek{RET}x{F1}{F2}x", maintenance::ChangeEntry), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[4].Category(), 3);  // Casablanca
  EXPECT_EQ(rig.cat.ShowTable()[5].Category(), 2);  // Star Trek on tape 8
  EXPECT_EQ(rig.cat.ShowTable()[3].Category(), 2);  // Star Trek on tape 3, declined
  EXPECT_EQ(rig.cat.CategoryCount(1), before.CategoryCount(1) - 1);
  // Series now holds both Star Treks, 24 Slots each, which gives the 48 below. Music lost one show
  // and gained Casablanca, so its count is 1.
  EXPECT_EQ(rig.cat.CategoryCount(2), 2);
  EXPECT_EQ(rig.cat.CategoryCount(3), 1);
  EXPECT_EQ(rig.cat.CategorySlots(2), 48);
}

TEST_F(ChangeEntry, TitlesThatDoNotBeginTheSameAreNotOffered) {
  // The comparison minds upper and lower case ("star"), looks at the beginning of a title and not
  // inside it ("Trek"), and needs the whole answer to match, so one letter too many finds nothing.
  for (const char* title : {"star", "Trek", "Star Trekx", "Casablancas"}) {
    SCOPED_TRACE(title);
    Rig fresh;
    fresh.cat = before;
    ASSERT_EQ(fresh.Run(std::string(title) + "{RET}", maintenance::ChangeEntry), Ended::kScriptExhausted);
    ExpectScreen(fresh, kNoShows);
  }
}

}  // namespace
