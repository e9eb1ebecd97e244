// RESET shorthand.
#include "maintenance/reset_shorthand.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

using rktest::Centred;
using rktest::Ended;
using rktest::Rig;

TEST(ResetShorthand, ListsThePhrasesAndWaitsForAKey) {
  Rig rig;
  ASSERT_EQ(rig.Run("", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), Centred("Single-key shorthand"));
  EXPECT_EQ(rig.Row(4), std::string(22, ' ') + "F1: 11/20/86");
  EXPECT_EQ(rig.Row(5), std::string(22, ' ') + "F2: 11/21/86");
  EXPECT_EQ(rig.Row(6), std::string(22, ' ') + "F3:  (movie)");
  EXPECT_EQ(rig.Row(11), std::string(22, ' ') + "F8:  (rerun)");
  EXPECT_EQ(rig.Row(13), Centred(" Press the key that you want to change."));
  EXPECT_EQ(rig.Row(14), Centred("Press RETURN when finished."));
}

TEST(ResetShorthand, ReplacesThePhraseOfTheKeyChosen) {
  Rig rig;
  ASSERT_EQ(rig.Run("{F5}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(14), Centred("Enter the new setting for F5:"));
  EXPECT_EQ(rig.Row(15), Centred("(Enter '*' to leave as is.)"));
  EXPECT_EQ(rig.Row(19), std::string(31, ' ') + "\"");
  ASSERT_EQ(rig.Run("{F5} (live){RET}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.LabelTable[3], " (live)");
  EXPECT_EQ(rig.cat.ChangedFlag, 1);
  EXPECT_EQ(rig.Row(8), std::string(22, ' ') + "F5:  (live)");
  EXPECT_EQ(rig.Row(14), Centred("Press RETURN when finished."));
  ASSERT_EQ(rig.Run("{F8}Last{RET}{F3}**{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable[3], " (live)");
  EXPECT_EQ(rig.cat.LabelTable[6], "Last");
  EXPECT_EQ(rig.cat.LabelTable[1], "**");
}

TEST(ResetShorthand, AStarLeavesThePhraseAndTheFlag) {
  Rig rig;
  core::Catalogue before = rig.cat;
  ASSERT_EQ(rig.Run("{F4}*{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable, before.LabelTable);
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
}

TEST(ResetShorthand, OnlyF3ToF8AndReturnAreTaken) {
  Rig rig;
  rig.Run("", maintenance::ResetShorthand);
  std::string screen = rig.Screen();
  ASSERT_EQ(rig.Run("{F1}{F2}{F9}{F10}x3{BS}{ESC}{UP}", maintenance::ResetShorthand), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Screen(), screen);
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

TEST(ResetShorthand, APhraseTypedWithTheDateKeepsTheDateOfTheTyping) {
  Rig rig;
  ASSERT_EQ(rig.Run("{F6}On{F1}{RET}{RET}", maintenance::ResetShorthand), Ended::kReturned);
  EXPECT_EQ(rig.cat.LabelTable[4], "On 11/20/86");
}

}  // namespace
