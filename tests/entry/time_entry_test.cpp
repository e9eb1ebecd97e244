// Slot conversions and the three-keystroke time entry.
#include "entry/time_entry.h"

#include <gtest/gtest.h>

#include "core/time_text.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::Rig;

TEST(TimeText, Conversions) {
  struct Case {
    int slots;
    int hmm;
    std::string clock;
  } cases[] = {{0, 0, "0:00"},    {1, 5, "0:05"},    {6, 30, "0:30"},   {11, 55, "0:55"},    {12, 100, "1:00"},
               {19, 135, "1:35"}, {74, 610, "6:10"}, {99, 815, "8:15"}, {145, 1205, "12:05"}};
  for (const auto& c : cases) {
    EXPECT_EQ(core::SlotsToHmm(c.slots), c.hmm) << c.slots;
    EXPECT_EQ(core::ClockText(c.slots), c.clock) << c.slots;
  }
}

TEST(TimeText, MinutesThreeDigitsAndColon) {
  EXPECT_EQ(core::MinutesToHmm(0), 0);
  EXPECT_EQ(core::MinutesToHmm(59), 59);
  EXPECT_EQ(core::MinutesToHmm(60), 100);
  EXPECT_EQ(core::MinutesToHmm(370), 610);
  struct Case {
    int n;
    std::string three;
  } digits[] = {{0, "000"}, {5, "005"}, {35, "035"}, {135, "135"}, {1210, "1210"}};
  for (const auto& c : digits) EXPECT_EQ(core::ThreeDigitText(c.n), c.three);
  struct Colon {
    std::string in, out;
  } colons[] = {{"5", "0:05"}, {"35", "0:35"}, {"135", "1:35"}, {"1210", "12:10"}};
  for (const auto& c : colons) EXPECT_EQ(core::InsertColon(c.in), c.out);
}

TEST(EnterTime, KeysGiveSlotsClockAndTwoDigits) {
  struct Case {
    std::string script;
    int capacity;
    int slots;
    std::string clock;
    int tones;
  } cases[] = {
      {"000", 74, 0, "0:00", 0},
      {"610", 74, 74, "6:10", 0},
      {"655", 74, 83, "6:55", 0},                // accepted here; the caller refuses it
      {"1335", 74, 19, "1:35", 1},               // the third digit 3 is refused
      {"7x{F9}{UP}{BS}610", 74, 74, "6:10", 4},  // 7 is past 6 hours; BS is ignored silently first
      {"1605", 74, 13, "1:05", 1},               // tens of minutes stop at 5
      {"{F1}", 74, 0, "0:00", 0},
      {"{F2}", 74, 24, "2:00", 0},
      {"{F3}", 74, 6, "0:30", 0},
      {"{F4}", 74, 36, "3:00", 0},
      {"{F5}", 74, 12, "1:00", 0},
      {"{F6}", 74, 48, "4:00", 0},
      {"{F7}", 74, 18, "1:30", 0},
      {"{F8}", 74, 74, "6:10", 0},
      {"13{BS}{BS}{F2}", 74, 24, "2:00", 0},  // shorthand after taking the digits back
      {"3456789205", 24, 25, "2:05", 7},      // with 24 Slots a tape holds two hours
      {"{F8}", 24, 74, "6:10", 0},            // shorthand is not held to the capacity
      {"9855", 99, 107, "8:55", 1},           // 99 Slots allow eight hours, not nine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + " capacity " + std::to_string(c.capacity));
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(12, c.capacity);
    entry::TimeEntry got;
    ASSERT_EQ(rig.Run(c.script, [&](console::Console& con, core::Catalogue& cat) { got = entry::EnterTime(con, cat); }),
              Ended::kReturned);
    EXPECT_EQ(got.slots, c.slots);
    EXPECT_EQ(got.clock, c.clock);
    EXPECT_EQ(rig.headless.speaker.Tones(), c.tones);
    EXPECT_EQ(rig.headless.speaker.Beeps(), 0);
    EXPECT_FALSE(rig.headless.screen.CursorVisible());
  }
}

TEST(EnterTime, EchoAndBackspace) {
  struct Case {
    std::string script;
    std::string row;
    int cursor_row;
    int cursor_column;
  } cases[] = {
      {"135", "1:35", 5, 14},
      {"1{BS}045", "0:45", 5, 14},               // Backspace after the hour takes the digit and the colon
      {"13{BS}25", "1:25", 5, 14},               // after the tens only that digit
      {"1{BS}2{BS}0{BS}3{BS}1{BS}", "", 5, 10},  // still waiting for an hour
      {"{F2}", "2:00", 6, 1},                    // shorthand ends the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Rig rig;
    rig.con.Locate(5, 10);
    rig.Run(c.script, [](console::Console& con, core::Catalogue& cat) { entry::EnterTime(con, cat); });
    rktest::ExpectScreen(rig, {{5, std::string(9, ' ') + c.row}});
    EXPECT_EQ(rig.con.Row(), c.cursor_row);
    EXPECT_EQ(rig.con.Column(), c.cursor_column);
  }
}

TEST(EnterTime, ShowsTheTypingCursorWhileWaiting) {
  Rig rig;
  EXPECT_EQ(rig.Run("1", [](console::Console& con, core::Catalogue& cat) { entry::EnterTime(con, cat); }),
            Ended::kScriptExhausted);
  EXPECT_TRUE(rig.headless.screen.CursorVisible());
}

TEST(ShowTimePrompt, NineCentredLines) {
  Rig rig;
  rig.con.Locate(14, 1);
  entry::ShowTimePrompt(rig.con);
  rktest::ExpectScreen(rig, rktest::TimePromptRows(14));
  EXPECT_EQ(rig.con.Row(), 23);
}

}  // namespace
