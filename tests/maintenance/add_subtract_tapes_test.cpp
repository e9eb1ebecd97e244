// ADD/SUBTRACT tapes.
#include "maintenance/add_subtract_tapes.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Joined;
using rktest::Rig;
using rktest::Rows;

// The screen that shows the number of tapes and asks for the change.
Rows Asking(int tapes) {
  // Each entry pairs a screen row with its text. The count in row 8 is the one line that varies,
  // so a test can ask for the same screen after a change, such as 15 tapes after adding 3 to 12.
  return {{7, Centred("There are currently")},
          {8, Centred(std::to_string(tapes) + " tapes in the system.")},
          {10, Centred("If you wish to add to this number,")},
          {11, Centred("enter the number you'd like to add.")},
          {12, Centred("(The maximum total is  90.)")},
          {14, Centred(" To subtract, enter a negative number.")},
          {16, Centred("  To return to the menu, press RETURN.")},
          {21, std::string(30, ' ') + "How many?"}};
}

TEST(AddSubtractTapes, ShowsTheCountAndAsks) {
  Rig rig;
  // An empty script leaves the routine waiting for its first key, so the run ends with the script
  // exhausted and the question still on the screen.
  ASSERT_EQ(rig.Run("", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, Asking(12));
}

TEST(AddSubtractTapes, AddsAndSubtractsWholeEmptyTapes) {
  Rig rig;
  core::Catalogue before = rig.cat;
  ASSERT_EQ(rig.Run("3{RET}", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.TapesInUse(), 15);
  // A tape comes into use with all 74 slots free, so three tapes add 222.
  EXPECT_EQ(rig.cat.FreeSlotTotal(), before.FreeSlotTotal() + 3 * 74);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectScreen(rig, Asking(15));
  // The second run starts from the 15 tapes the first one left. The empty answer after -3 ends the
  // routine, which is why this run returns and the first did not.
  ASSERT_EQ(rig.Run("-3{RET}{RET}", maintenance::AddSubtractTapes), Ended::kReturned);
  EXPECT_EQ(rig.cat.TapesInUse(), 12);
  EXPECT_EQ(rig.cat.FreeSlotTotal(), before.FreeSlotTotal());
  EXPECT_EQ(rig.cat.TapeTable(), before.TapeTable());
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

TEST(AddSubtractTapes, AnswersAndTheirOutcome) {
  struct Case {
    int tapes;
    const char* answer;
    int tapes_after;
    int error_tones;
    // An accepted answer marks the catalogue changed even when it adds nothing: "0", "-" and "--3"
    // keep 12 tapes but expect 1. "5-3" counts as 5, giving 17. A malformed answer such as "+3" is
    // refused silently, while a total outside 1 to 90, such as 88 + 3 = 91, is refused with a
    // tone.
    int changed;
    int show_on = 0;  // a tape with a show on it, 0 for none
  } cases[] = {
      {12, "-12", 12, 1, 0},
      {12, "-11", 1, 0, 1},
      {88, "3", 88, 1, 0},
      {88, "2", 90, 0, 1},
      {12, "0", 12, 0, 1},
      {12, "00", 12, 0, 1},
      {12, "-", 12, 0, 1},
      {12, "5-3", 17, 0, 1},
      {12, "--3", 12, 0, 1},
      {12, "+3", 12, 0, 0},
      {12, "3a", 12, 0, 0},
      {12, " 3", 12, 0, 0},
      {12, "3.0", 12, 0, 0},
      {12, "99999999999999999999", 12, 1, 0},
      {12, "-99999999999999999999", 12, 1, 0},
      {1, "-1", 1, 1, 0},
      {1, "89", 90, 0, 1},
      // Only the tapes taken out of use must be empty: the highest one kept may hold shows.
      {12, "-3", 9, 0, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(c.tapes, 74);
    if (c.show_on) rktest::AddShow(rig.cat, c.show_on, 0, 6, "Kept", 1);
    rig.cat.MarkSaved();
    // Taken after the show is added, so the slots it fills do not disturb the comparison below.
    int free_before = rig.cat.FreeSlotTotal();
    // The question comes back after accepted and refused answers alike, so the second RETURN is
    // needed to leave.
    ASSERT_EQ(rig.Run(std::string(c.answer) + "{RET}{RET}", maintenance::AddSubtractTapes), Ended::kReturned);
    EXPECT_EQ(rig.cat.TapesInUse(), c.tapes_after);
    EXPECT_EQ(rig.cat.FreeSlotTotal(), free_before + 74 * (c.tapes_after - c.tapes));
    EXPECT_EQ(rig.headless.speaker.Tones(), c.error_tones);
    EXPECT_EQ(rig.cat.ChangedFlag(), c.changed);
  }
}

TEST(AddSubtractTapes, ARefusedAnswerIsAskedAgainOnTheSameScreen) {
  Rig rig;
  ASSERT_EQ(rig.Run("x{RET}", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, Asking(12));
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

TEST(AddSubtractTapes, ARefusedAnswerThatWrappedIsClearedFromEveryRow) {
  Rig rig;
  // The question already fills 39 of the 80 columns, so 120 characters run on past its row.
  ASSERT_EQ(rig.Run(std::string(120, 'x') + "{RET}", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, Asking(12));
}

TEST(AddSubtractTapes, NamesTheFirstTapeTestedThatStillHoldsAShow) {
  // Subtracting 3 from 12 takes tapes 12, 11 and 10. With shows on both 11 and 12 the message
  // names 12, so the test runs from the highest tape down.
  struct Case {
    std::vector<int> recorded;
    const char* named;
  } cases[] = {{{11}, " on tape 11."}, {{11, 12}, " on tape 12."}, {{10}, " on tape 10."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    Rig rig;
    for (int tape : c.recorded) rktest::AddShow(rig.cat, tape, 5, 3, "Show");
    core::Catalogue before = rig.cat;
    ASSERT_EQ(rig.Run("-3{RET}", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
    ExpectScreen(rig, Joined(Asking(12), {{21, Centred("There is still stuff recorded")},
                                          {22, Centred(c.named)},
                                          {24, rktest::kKeyPrompt}}));
    // The x answers the key prompt, and the question returns with the old count.
    ASSERT_EQ(rig.Run("-3{RET}x", maintenance::AddSubtractTapes), Ended::kScriptExhausted);
    ExpectScreen(rig, Asking(12));
    // The subtraction is all or nothing: with a show on tape 11 alone, the empty tape 12 stays in
    // use too.
    EXPECT_EQ(rig.cat.TapesInUse(), 12);
    EXPECT_EQ(rig.cat.FreeSlotTotal(), before.FreeSlotTotal());
    EXPECT_FALSE(rig.cat.ChangedFlag());
  }
}

}  // namespace
