// LOCATE an entry through the headless console: matches in tape order, each
// shown with its whole tape under the three reverse-video lines.
#include "reports/locate_entry.h"

#include <gtest/gtest.h>

#include "core/show_sort.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::AddShow;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Joined;
using rktest::Rig;
using rktest::Rows;
using rktest::TapeShowLine;

using rktest::Centred;

// One set of texts serves both the expected rows and the search for the reversed columns, so the
// two cannot drift apart.
const char* const kKeyTexts[] = {"Press F1 to look for another show", "with the same title, or press",
                                 "any other key to return to the menu."};
const Rows kKeyLines = {{21, Centred(kKeyTexts[0])}, {22, Centred(kKeyTexts[1])}, {23, Centred(kKeyTexts[2])}};
const Rows kNoShows = {
    {10, Centred("There are no shows entered")}, {11, Centred("by that name.")}, {24, rktest::kKeyPrompt}};

// The key lines stand in reverse video from their first character to their last.
void ExpectKeyLinesReversed(const Rig& rig) {
  for (int i = 0; i < 3; ++i) {
    int row = 21 + i;
    std::string text = kKeyTexts[i];
    // This is the column, counted from 1, where a centred text begins. The first text has 33
    // characters, so it begins at column 23 and ends at 55.
    int first = static_cast<int>(80 - text.size()) / 2;
    EXPECT_EQ(rig.headless.screen.AttributeAt(row, first), 0x70);
    EXPECT_EQ(rig.headless.screen.AttributeAt(row, first + static_cast<int>(text.size()) - 1), 0x70);
  }
}

TEST(LocateEntry, AsksForTheTitle) {
  Rig rig;
  ASSERT_EQ(rig.Run("", reports::LocateEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined({{5, Centred("Please enter the title")},
                            {7, Centred("you are looking for.")},
                            {9, std::string(31, ' ') + "\""}},
                           rktest::TitlePromptRows(11)));
}

TEST(LocateEntry, OffersMatchesInTapeOrder) {
  Rig rig;
  AddShow(rig.cat, 12, 0, 12, "Ghost");
  AddShow(rig.cat, 3, 20, 24, "Ghostbusters");
  AddShow(rig.cat, 3, 0, 12, "Alien");
  // By title Ghost on tape 12 would come before Ghostbusters on tape 3. Starting from that order
  // proves that the search puts the table in tape order itself.
  rig.cat.SortShowTable(core::SortOrder::kByTitle);

  ASSERT_EQ(rig.Run("Ghost{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  // Alien does not match but is listed, because a match brings up its whole tape. The tape's 36
  // used Slots leave 38, or 3:10.
  ExpectScreen(rig, Joined({{1, Centred("Tape 03")},
                            {3, TapeShowLine("Alien", "0:00-1:00", "0-600", "MOV")},
                            {4, TapeShowLine("Ghostbusters", "1:40-3:40", "1000-2200", "MOV")},
                            {7, Centred("Total empty space- 3:10")}},
                           kKeyLines));
  ExpectKeyLinesReversed(rig);

  // Each run starts the search afresh, so the script types the title again before {F1} moves on to
  // the second match.
  ASSERT_EQ(rig.Run("Ghost{RET}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined({{1, Centred("Tape 12")},
                            {3, TapeShowLine("Ghost", "0:00-1:00", "0-600", "MOV")},
                            {6, Centred("Total empty space- 5:10")}},
                           kKeyLines));

  // After the last match a further {F1} ends in the same message as a title that was never
  // entered.
  ASSERT_EQ(rig.Run("Ghost{RET}{F1}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoShows);

  ASSERT_EQ(rig.Run("Ghost{RET}x", reports::LocateEntry), Ended::kReturned);
  // Leaving clears the screen. The table stays in tape order, and a search must not mark the
  // catalogue as changed.
  ExpectScreen(rig, {});
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTape);
  EXPECT_FALSE(rig.cat.ChangedFlag());
}

TEST(LocateEntry, TwoMatchesOnOneTapeShowItTwice) {
  Rig rig;
  AddShow(rig.cat, 5, 30, 12, "Aliens");
  AddShow(rig.cat, 5, 0, 24, "Alien");
  // This title differs from the search text in its first letter's case only, so it must never be
  // offered.
  AddShow(rig.cat, 6, 0, 24, "alien nation");
  // Both matches lie on tape 5, so the first offer and the second show the same screen. The empty
  // total of 3:10 includes the gap between the two shows.
  for (const char* script : {"Alien{RET}", "Alien{RET}{F1}"}) {
    SCOPED_TRACE(script);
    ASSERT_EQ(rig.Run(script, reports::LocateEntry), Ended::kScriptExhausted);
    ExpectScreen(rig, Joined({{1, Centred("Tape 05")},
                              {3, TapeShowLine("Alien", "0:00-2:00", "0-1200", "MOV")},
                              {4, TapeShowLine("Aliens", "2:30-3:30", "1500-2100", "MOV")},
                              {7, Centred("Total empty space- 3:10")}},
                             kKeyLines));
  }
  // Were the match to ignore case, this third step would bring up tape 6 instead of the message.
  ASSERT_EQ(rig.Run("Alien{RET}{F1}{F1}", reports::LocateEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoShows);
  ASSERT_EQ(rig.Run("ALIEN{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoShows);
}

// A tape of 30 shows: the listing is paged so that the key lines never cover
// it; the heading, every show and the total are seen.
TEST(LocateEntry, ALongTapeListingIsPagedAboveTheKeyLines) {
  Rig rig;
  // Episode 27 is the eighteenth show and the only match. It closes the first page, yet the
  // listing must still go on to the tape's end.
  for (int i = 0; i < 30; ++i) AddShow(rig.cat, 1, i * 2, 2, "Episode " + std::to_string(10 + i));
  auto line = [](int i) {
    return TapeShowLine("Episode " + std::to_string(10 + i), rktest::Clock(2 * i) + "-" + rktest::Clock(2 * i + 2),
                        std::to_string(100 * i) + "-" + std::to_string(100 * i + 100), "MOV");
  };
  ASSERT_EQ(rig.Run("Episode 27{RET}", reports::LocateEntry), Ended::kScriptExhausted);
  Rows first = {{1, Centred("Tape 01")}, {24, rktest::kKeyPrompt}};
  for (int i = 0; i < 18; ++i) first[3 + i] = line(i);
  ExpectScreen(rig, first);
  ASSERT_EQ(rig.Run("Episode 27{RET}x", reports::LocateEntry), Ended::kScriptExhausted);
  // The key lines appear on the last page only; the first ends in the plain key prompt. The total
  // stands three rows below the last show, on row 17.
  Rows second = Joined({{1, Centred("Tape 01, continued")}, {17, Centred("Total empty space- 1:10")}}, kKeyLines);
  // Show 18 opens the second page on row 3 and show 29 closes it on row 14, well clear of the key
  // lines from row 21.
  for (int i = 18; i < 30; ++i) second[i - 15] = line(i);
  ExpectScreen(rig, second);
  ExpectKeyLinesReversed(rig);
}

}  // namespace
