// Lengths as people write them, and the places on a tape that must lie on
// its five-minute grid.
#include "exchange/import_times.h"

#include <gtest/gtest.h>

namespace {

// A slot is five minutes and any remainder counts as a whole one: 107 minutes is 21.4 slots, so 22
// with rounded set, and 2:10:01 is one second past 26 slots, so 27. 99:59 is 5999 minutes and
// gives 1200 slots; one minute more is refused in the next test.
TEST(LengthOfTime, ReadsMinutesUnitsAndClockFormsRoundingUpToWholeSlots) {
  struct Case {
    std::string text;
    int slots;
    bool rounded;
  } cases[] = {
      {"95", 19, false},
      {"107", 22, true},
      {"102 min", 21, true},
      {"102 mins", 21, true},
      {"102 minutes", 21, true},
      {"102min", 21, true},
      {"102 Min.", 21, true},
      {"1 h 42 min", 21, true},
      {"1h42m", 21, true},
      {"1h42", 21, true},
      {"1 hour 40 minutes", 20, false},
      {"2 hrs", 24, false},
      {"2H", 24, false},
      {"1:35", 19, false},
      {"2:13", 27, true},
      {"2:13:00", 27, true},
      {"2:10:00", 26, false},
      {"2:10:01", 27, true},
      {"0:00:01", 1, true},
      {"90 min 30 s", 19, true},
      {"1 h 30 min 0 s", 18, false},
      {"0", 0, false},
      {"99:59", 1200, true},
  };
  for (const Case& c : cases) {
    std::string problem;
    std::optional<exchange::LengthSlots> length = exchange::LengthOfTime(c.text, problem);
    // This has to stand before the dereferences below. It ends the test at the first text refused
    // and prints the reason.
    ASSERT_TRUE(length) << c.text << ": " << problem;
    EXPECT_EQ(length->slots, c.slots) << c.text;
    EXPECT_EQ(length->rounded, c.rounded) << c.text;
  }
}

// The two refusals are told apart by their exact wording. Twelve nines still read as a number and
// are too long, while thirteen are no time at all. After a colon the minutes need two digits below
// 60, so 1:5 and 1:60 both fail.
TEST(LengthOfTime, RefusesWhatIsNoTime) {
  const std::string no_time =
      "is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or H:MM:SS)";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {"-30", no_time},
      {"+30", no_time},
      {"1:5", no_time},
      {"1:60", no_time},
      {":30", no_time},
      {"1:30:5", no_time},
      {"1:2:3:4", no_time},
      {"min", no_time},
      {"30 min 1 h", no_time},
      {"1 h 60 min", no_time},
      {"1 h 2 h", no_time},
      {"102 5", no_time},
      {"1.5 h", no_time},
      {"102 min,", no_time},
      {"ninety", no_time},
      {"", no_time},
      {"100:00", "is far longer than any tape"},
      {"6000", "is far longer than any tape"},
      {"999999999999", "is far longer than any tape"},
      {"9999999999999", no_time},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(exchange::LengthOfTime(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

// A place takes the same forms as a length but is not rounded: 1:33 is 18.6 slots and is refused,
// where a length would become 19. Thirty seconds past 1:35 are refused as well.
TEST(SlotsOfTime, APlaceOnATapeMustLieOnItsGrid) {
  std::string problem;
  EXPECT_EQ(exchange::SlotsOfTime("1:35", problem), 19);
  EXPECT_EQ(exchange::SlotsOfTime("1:35:00", problem), 19);
  EXPECT_EQ(exchange::SlotsOfTime("95 min", problem), 19);
  EXPECT_FALSE(exchange::SlotsOfTime("1:33", problem));
  EXPECT_EQ(problem, "is not on the five-minute grid of the tapes");
  EXPECT_FALSE(exchange::SlotsOfTime("1:35:30", problem));
  EXPECT_EQ(problem, "is not on the five-minute grid of the tapes");
}

}  // namespace
