// PERFORM counter translation.
#include "maintenance/counter_translation.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using maintenance::CounterPlace;
using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;
using rktest::Rows;
using rktest::TimePromptRows;

// Counter readings are turned into times on the tape and back, first through the lookup
// FindCounter and then through the menu command that asks and answers. The catalogue's counter
// table links the two: entry k is the reading at the end of Slot k, and a Slot is five minutes, so
// mark 3 stands for 0:15. F3 leads from a reading to a time, F1 from a time to a reading. Both
// answers wait for a key before the menu returns, and F5 leaves it.
const Rows kMenu = {
    {5, std::string(18, ' ') + "Press:"},
    {8, std::string(20, ' ') + "F1 to find the counter number"},
    {9, std::string(23, ' ') + "equalling a specific time"},
    {10, std::string(23, ' ') + "on a tape, or"},
    {13, std::string(20, ' ') + "F3 to find the time equivalent"},
    {14, std::string(23, ' ') + "to specific counter number."},
    {17, std::string(20, ' ') + "F5 to return to Auxiliary Menu."},
    {24, std::string(5, ' ') + "NOTE: Counter numbers are calculated from the beginning of the tape."},
};

// The answer of a time to counter translation.
Rows CounterFor(const std::string& clock, int reading) {
  // This line starts at a fixed column, so its left edge does not depend on the width of the time.
  // The line below it is centred afresh for every reading.
  return {{5, std::string(23, ' ') + "The counter number for " + clock},
          {7, Centred("is approximately " + std::to_string(reading) + ".")},
          {24, rktest::kKeyPrompt}};
}

// A 10-Slot tape whose readings are 40, 80, 120, 120, 200 ... 1000 (marks 3
// and 4 read the same).
core::Catalogue TenSlotTape() {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 10);
  // Eleven values serve ten Slots, because entry 0 is the start of the tape.
  EXPECT_TRUE(cat.SetCounterTable({0, 40, 80, 120, 120, 200, 300, 450, 600, 800, 1000}));
  return cat;
}

// kBetween names the last mark below the reading: 100 lies between 80 and 120, so mark 2. kExact
// names the first mark with that reading, so 120 gives mark 3, while 150 counts from mark 4.
// Reading 0 is kBetween at mark 0 even though entry 0 equals it. Past 1000 the mark stays at 10.
TEST(FindCounter, PlacesAReadingOnTheTape) {
  struct Case {
    int counter;
    CounterPlace::Kind kind;
    int mark;
  } cases[] = {
      {0, CounterPlace::kBetween, 0},   {39, CounterPlace::kBetween, 0},      {40, CounterPlace::kExact, 1},
      {41, CounterPlace::kBetween, 1},  {100, CounterPlace::kBetween, 2},     {80, CounterPlace::kExact, 2},
      {120, CounterPlace::kExact, 3},   {150, CounterPlace::kBetween, 4},     {999, CounterPlace::kBetween, 9},
      {1000, CounterPlace::kExact, 10}, {1001, CounterPlace::kBeyondEnd, 10}, {9999, CounterPlace::kBeyondEnd, 10},
  };
  core::Catalogue cat = TenSlotTape();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    CounterPlace place = maintenance::FindCounter(cat, c.counter);
    EXPECT_EQ(place.kind, c.kind);
    EXPECT_EQ(place.mark, c.mark);
  }
}

// With one Slot the first mark is also the last, so 499, 500 and 501 reach all three kinds around
// a single entry.
TEST(FindCounter, ATapeOfOneSlot) {
  core::Catalogue cat = rktest::EmptyCatalogue(1, 1);
  EXPECT_TRUE(cat.SetCounterTable({0, 500}));
  EXPECT_EQ(maintenance::FindCounter(cat, 499).kind, CounterPlace::kBetween);
  EXPECT_EQ(maintenance::FindCounter(cat, 500).kind, CounterPlace::kExact);
  EXPECT_EQ(maintenance::FindCounter(cat, 501).kind, CounterPlace::kBeyondEnd);
}

// Other keys, Return and Escape among them, are passed over without a sound and without redrawing
// anything different. The second run shows that F5 alone gets out.
TEST(CounterTranslation, MenuWaitsForF1F3OrF5) {
  Rig rig;
  ASSERT_EQ(rig.Run("x1{F2}{F4}{RET}{ESC}", maintenance::CounterTranslation), Ended::kScriptExhausted);
  ExpectScreen(rig, kMenu);
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
  ASSERT_EQ(rig.Run("{F5}", maintenance::CounterTranslation), Ended::kReturned);
}

TEST(CounterTranslation, CounterToTime) {
  struct Case {
    const char* answer;
    const char* first;
    const char* second;
    // Used as a yes or no: nonzero expects the second line after 23 blanks, zero expects it
    // centred. The "somewhere between" answers are the ones with the fixed column.
    int second_column;
  } cases[] = {
      {"0", "Counter number 0 appears", "somewhere between 0:00 and 0:05.", 24},
      {"40", "Counter number 40 appears", "at approximately 0:05.", 0},
      {"0100", "Counter number 100 appears", "somewhere between 0:10 and 0:15.", 24},
      {"0120", "Counter number 120 appears", "at approximately 0:15.", 0},
      {"1000", "Counter number 1000 appears", "at approximately 0:50.", 0},
      {"5000", "Counter number 5000 lies beyond", "the end of the tape, which reads 1000 at 0:50.", 0},
  };
  // The number is shown without its leading zeros, so "0100" becomes 100; it lies after mark 2 and
  // before mark 3, hence 0:10 and 0:15. "0120" matches marks 3 and 4 and is given the earlier
  // time, 0:15.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Rig rig;
    rig.cat = TenSlotTape();
    ASSERT_EQ(rig.Run(std::string("{F3}") + c.answer + "{RET}", maintenance::CounterTranslation),
              Ended::kScriptExhausted);
    ExpectScreen(rig, {{8, Centred(c.first)},
                       {9, c.second_column ? std::string(23, ' ') + c.second : Centred(c.second)},
                       {24, rktest::kKeyPrompt}});
    // The same script is played again with a key for the prompt and F5 for the menu, which proves
    // that the answer goes back to the menu.
    ASSERT_EQ(rig.Run(std::string("{F3}") + c.answer + "{RET}x{F5}", maintenance::CounterTranslation),
              Ended::kReturned);
  }
}

TEST(CounterTranslation, CounterAnswersThatAreNotOneToFourDigitsGoBackToTheMenu) {
  // Blank, mixed, too long, with a leading space, signed or with a point: none of these is
  // corrected or asked again, the menu simply comes back.
  for (const char* answer : {"", "12a", "12345", " 12", "-1", "1.5"}) {
    SCOPED_TRACE(answer);
    Rig rig;
    ASSERT_EQ(rig.Run(std::string("{F3}") + answer + "{RET}", maintenance::CounterTranslation),
              Ended::kScriptExhausted);
    ExpectScreen(rig, kMenu);
    EXPECT_FALSE(rig.headless.screen.CursorVisible());  // the answer's cursor is gone
  }
}

TEST(CounterTranslation, TimeToCounter) {
  Rig rig;  // 74 Slots, reading 50 a Slot
  ASSERT_EQ(rig.Run("{F1}", maintenance::CounterTranslation), Ended::kScriptExhausted);
  ExpectScreen(rig, TimePromptRows(10));
  EXPECT_EQ(rig.headless.screen.CursorRow(), 5);
  EXPECT_EQ(rig.headless.screen.CursorColumn(), 19);
  // Three digits are enough and no Return is needed. 1:35 is 95 minutes, or 19 Slots, and 19 times
  // 50 gives 950.
  ASSERT_EQ(rig.Run("{F1}135", maintenance::CounterTranslation), Ended::kScriptExhausted);
  ExpectScreen(rig, CounterFor("1:35", 950));
}

TEST(CounterTranslation, TimesUpToTheEndOfTheTape) {
  // {F8} enters 6:10 and {F1} enters 0:00. On 73 Slots the end is 6:05, so {F8} is turned down and
  // 605 is taken next; on 74 Slots 615 is turned down in the same way before 610 is taken.
  struct Case {
    int capacity;
    const char* keys;
    const char* clock;
    int reading;
  } cases[] = {
      {74, "610", "6:10", 74 * 50},     {74, "{F8}", "6:10", 74 * 50},   {74, "{F1}", "0:00", 0},
      {73, "{F8}605", "6:05", 73 * 50}, {74, "615610", "6:10", 74 * 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(12, c.capacity);
    ASSERT_EQ(rig.Run(std::string("{F1}") + c.keys, maintenance::CounterTranslation), Ended::kScriptExhausted);
    ExpectScreen(rig, CounterFor(c.clock, c.reading));
  }
}

TEST(CounterTranslation, ATimePastTheTapeIsAskedAgainWithThePromptAtRow8) {
  Rig rig;
  rig.cat = rktest::EmptyCatalogue(12, 73);
  // 6:10 needs 74 Slots and this tape has 73. The prompt then stands at row 8 where the first
  // asking has row 10, while the cursor returns to the same place.
  ASSERT_EQ(rig.Run("{F1}{F8}", maintenance::CounterTranslation), Ended::kScriptExhausted);
  ExpectScreen(rig, TimePromptRows(8));
  EXPECT_EQ(rig.headless.screen.CursorRow(), 5);
  EXPECT_EQ(rig.headless.screen.CursorColumn(), 19);
}

}  // namespace
