// RESET shorthand.
#include "maintenance/reset_shorthand.h"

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

// The list of the phrases, with the question below it.
Rows Listing() {
  // Rows given to Joined later replace earlier ones with the same number; the tests below rely on
  // this to put their own text over row 14.
  return Joined({{1, Centred("Single-key shorthand")},
                 {13, Centred(" Press the key that you want to change.")},
                 {14, Centred("Press RETURN when finished.")}},
                rktest::TitleShorthandRows(4));
}

TEST(ResetShorthand, ListsThePhrasesAndWaitsForAKey) {
  Rig rig;
  ASSERT_EQ(rig.Run("", maintenance::ResetShorthand), Ended::kScriptExhausted);
  ExpectScreen(rig, Listing());
}

// The table index is the key number less 2: F5 is entry 3, F8 is entry 6 and F3 is entry 1.
TEST(ResetShorthand, ReplacesThePhraseOfTheKeyChosen) {
  Rig rig;
  ASSERT_EQ(rig.Run("{F5}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(Listing(), {{14, Centred("Enter the new setting for F5:")},
                                       {15, Centred("(Enter '*' to leave as is.)")},
                                       {19, std::string(31, ' ') + "\""}}));
  // Each run begins at the list, so F5 is pressed again. The blank before "(live)" is part of the
  // phrase and is kept, which gives two blanks after "F5:" on the screen.
  ASSERT_EQ(rig.Run("{F5} (live){RET}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.LabelTable(3), " (live)");
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectScreen(rig, Joined(Listing(), {{8, std::string(22, ' ') + "F5:  (live)"}}));
  // A single star means "leave as is", but "**" is an ordinary phrase and is stored. The last
  // Return, pressed at the list and not in an answer, ends the command.
  ASSERT_EQ(rig.Run("{F8}Last{RET}{F3}**{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable(3), " (live)");
  EXPECT_EQ(rig.cat.LabelTable(6), "Last");
  EXPECT_EQ(rig.cat.LabelTable(1), "**");
}

// Return after the star closes the answer and the second Return closes the list. Nothing was
// replaced, so the catalogue must not be marked as changed.
TEST(ResetShorthand, AStarLeavesThePhraseAndTheFlag) {
  Rig rig;
  core::Catalogue before = rig.cat;
  ASSERT_EQ(rig.Run("{F4}*{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable(), before.LabelTable());
  EXPECT_FALSE(rig.cat.ChangedFlag());
}

TEST(ResetShorthand, OnlyF3ToF8AndReturnAreTaken) {
  Rig rig;
  // This run just collects the list as drawn. The keys in the next one must leave exactly the same
  // screen, with no sound.
  rig.Run("", maintenance::ResetShorthand);
  std::string screen = rig.Screen();
  ASSERT_EQ(rig.Run("{F1}{F2}{F9}{F10}x3{BS}{ESC}{UP}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Screen(), screen);
  EXPECT_FALSE(rig.cat.ChangedFlag());
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

// F1 inside the answer types the date after a blank. The phrase is stored as the finished text,
// not as a request to insert the date when it is used.
TEST(ResetShorthand, APhraseTypedWithTheDateKeepsTheDateOfTheTyping) {
  Rig rig;
  ASSERT_EQ(rig.Run("{F6}On{F1}{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable(4), "On 11/20/86");
}

}  // namespace
