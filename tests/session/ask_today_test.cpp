// The date dialogue of start-up: the date kept, the next day taken, or a
// month and a day typed, each checked.
#include "session/ask_today.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Centred;
using rktest::Ended;
using rktest::Rig;

// One run of the dialogue: the date it starts from, the keys typed and the date that must result.
struct AskCase {
  const char* last_update;
  const char* keys;
  const char* today;
  // One tone for each refused answer: 13, 0.5, 2.5 and abc are refused as months, which makes 4
  // before 12 is taken.
  int error_tones;
};

TEST(AskToday, SetsTheDateTheUserGives) {
  // The year is worked out from the month typed: from 11/20/86, month 1 lies before November and
  // gives 1987, while month 11 stays in 1986 even though day 2 is before the 20th.
  const AskCase cases[] = {
      AskCase{"11/20/86", "0{RET}", "11/20/86", 0}, AskCase{"12/31/86", "{RET}", "01/01/87", 0},
      AskCase{"11/20/86", "1{RET}5{RET}", "01/05/87", 0}, AskCase{"11/20/86", "11{RET}2{RET}", "11/02/86", 0},
      AskCase{"01/10/87", "2{RET}3{RET}", "02/03/87", 0}, AskCase{"01/10/87", "02{RET}03{RET}", "02/03/87", 0},
      AskCase{"11/20/86", "13{RET}0.5{RET}2.5{RET}abc{RET}12{RET}25{RET}", "12/25/86", 4},
      AskCase{"01/10/87", "4{RET}31{RET}30{RET}", "04/30/87", 1},
      AskCase{"01/10/87", "6{RET}31{RET}0{RET}1{RET}", "06/01/87", 2},
      AskCase{"01/10/87", "2{RET}30{RET}29{RET}28{RET}", "02/28/87", 2},
      AskCase{"01/10/88", "2{RET}29{RET}", "02/29/88", 0},
      // February 29th is judged by the year the date falls in, not the last update's.
      AskCase{"12/20/27", "2{RET}29{RET}", "02/29/28", 0}, AskCase{"12/20/28", "2{RET}29{RET}28{RET}", "02/28/29", 1},
      AskCase{"12/31/99", "1{RET}1{RET}", "01/01/00", 0}};
  for (const AskCase& c : cases) {
    SCOPED_TRACE(std::string(c.last_update) + " " + c.keys);
    // A new rig for each case keeps the date and the tones of one case out of the next.
    Rig rig;
    rig.cat.SetCurrentDate(c.last_update);
    // kReturned shows that the keys were enough to finish the dialogue; a wrongly refused answer
    // would leave it waiting for more.
    ASSERT_EQ(rig.Run(c.keys, session::AskToday), Ended::kReturned) << rig.Screen();
    EXPECT_EQ(rig.cat.CurrentDate(), c.today);
    EXPECT_EQ(rig.headless.speaker.Tones(), c.error_tones);
    // Setting the date alone must not count as a change to the catalogue.
    EXPECT_FALSE(rig.cat.ChangedFlag());
  }
}

TEST(AskToday, ScreenOffersTheLastUpdateAndTheNextDay) {
  Rig rig;
  // 1988 is a leap year, so the next day offered is the 29th, not March 1st.
  rig.cat.SetCurrentDate("02/28/88");
  ASSERT_EQ(rig.Run("", session::AskToday), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, rktest::DateQuestionRows("02/28/88", "02/29/88"));
  EXPECT_TRUE(rig.headless.screen.CursorVisible());
}

TEST(AskToday, ARejectedDayClearsTheInputRowAndKeepsTheMonth) {
  Rig rig;
  rig.cat.SetCurrentDate("01/10/87");
  ASSERT_EQ(rig.Run("4{RET}31{RET}", session::AskToday), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, rktest::Joined(rktest::DateQuestionRows("01/10/87", "01/11/87"),
                                           {{17, std::string(29, ' ') + "as a number:? 4"},
                                            {20, Centred("Please enter the day of the month")},
                                            {21, std::string(29, ' ') + "as a number:?"}}));
  EXPECT_EQ(rig.headless.speaker.Tones(), 1);
  EXPECT_EQ(rig.headless.speaker.Beeps(), 1);  // the accepted month
}

// A refused answer long enough to wrap is cleared from every row it reached
// before the question is asked again.
TEST(AskToday, ARefusedAnswerIsClearedFromEveryRowItReached) {
  // The prompt takes 43 columns, so on 80-column rows 72 typed characters end at 115, on the
  // second row, and 122 end at 165, on the third.
  struct Case {
    std::string keys;
    int row;
    std::string typed;
    std::vector<int> blank;
  } cases[] = {
      {"13" + std::string(70, 'x') + "{RET}1", 17, "1", {18}},
      {"4{RET}31" + std::string(120, 'x') + "{RET}3", 21, "3", {22, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig rig;
    rig.cat.SetCurrentDate("11/20/86");
    // The last key has no {RET} after it, so the run stops with the repeated question and its new
    // answer still on screen.
    ASSERT_EQ(rig.Run(c.keys, session::AskToday), Ended::kScriptExhausted);
    EXPECT_EQ(rig.Row(c.row), std::string(29, ' ') + "as a number:? " + c.typed) << rig.Screen();
    for (int row : c.blank) EXPECT_EQ(rig.Row(row), "") << "row " << row;
    EXPECT_EQ(rig.headless.speaker.Tones(), 1);
  }
}

}  // namespace
