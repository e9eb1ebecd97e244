// SWITCH tape numbers.
#include "maintenance/switch_tapes.h"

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

// Two tape numbers are asked for one after the other, and the shows and tape records under them
// change places. The fixture enters five shows out of order on tapes 3, 5 and 7, then sorts by
// tape and copies the result into before. The sort has to come before the copy, so that records
// can be compared index by index and the sort state starts as kByTape. Tape 9 is left without
// shows for the test with an empty tape.
struct SwitchTapes : testing::Test {
  SwitchTapes() {
    rktest::AddShow(rig.cat, 3, 0, 24, "Casablanca", 1);
    rktest::AddShow(rig.cat, 7, 10, 12, "Rear Window", 4);
    rktest::AddShow(rig.cat, 3, 30, 6, "News", 2);
    rktest::AddShow(rig.cat, 7, 0, 2, "Cartoon", 3);
    rktest::AddShow(rig.cat, 5, 0, 74, "Marathon", 1);
    // In tape order: Casablanca, News, Marathon, Cartoon, Rear Window.
    rig.cat.SortShowTable(core::SortOrder::kByTape);
    before = rig.cat;
  }
  Rig rig;
  core::Catalogue before;
};

const Rows kFirstQuestion = {{7, Centred("What is the number of the")},
                             {9, Centred("first of the two tapes you")},
                             {11, Centred("want to switch?")}};
// The second question replaces row 9 alone and starts at a fixed column; rows 7 and 11 of the
// first question remain.
const Rows kSecondQuestion = Joined(kFirstQuestion, {{9, std::string(25, ' ') + "Second of the two tapes you"}});

Rows Switched(const std::string& a, const std::string& b) {
  return {{7, Centred("Tapes " + a + " & " + b + " are now switched.")},
          {10, Centred("Don't forget to change the")},
          {12, Centred("numbers on the tapes and boxes!")}};
}

// Vacant records are skipped, so the result is the tape number of each show in table order.
std::vector<int> TapesOf(const core::Catalogue& cat) {
  std::vector<int> tapes;
  for (const auto& r : cat.ShowTable()) {
    if (!r.IsVacant()) tapes.push_back(r.Tape());
  }
  return tapes;
}

TEST_F(SwitchTapes, ExchangesShowsAndTapeRecordsAndSaysSo) {
  // Two digits complete a number without Return, so "0307" answers both questions, and "x" answers
  // the key prompt.
  ASSERT_EQ(rig.Run("0307x", maintenance::SwitchTapes), Ended::kReturned);
  // The order 3, 3, 5, 7, 7 becomes 7, 7, 5, 3, 3: records stay where they are and get new
  // numbers. The table is then no longer in tape order, which is why the sort state must read
  // kUnsorted.
  EXPECT_EQ(TapesOf(rig.cat), (std::vector<int>{7, 7, 5, 3, 3}));
  for (std::size_t i = 0; i < 5; ++i) {
    // Only the tape field changes.
    EXPECT_EQ(rig.cat.ShowTable()[i].Text().substr(0, 31), before.ShowTable()[i].Text().substr(0, 31));
    EXPECT_EQ(rig.cat.ShowTable()[i].Text().substr(33), before.ShowTable()[i].Text().substr(33));
  }
  // The tape records move with the shows, so the free space recorded for tape 7 is now found under
  // tape 3.
  EXPECT_EQ(rig.cat.TapeTable()[3], before.TapeTable()[7]);
  EXPECT_EQ(rig.cat.TapeTable()[7], before.TapeTable()[3]);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_EQ(rig.cat.FreeSlotTotal(), before.FreeSlotTotal());
  EXPECT_EQ(rig.cat.CategoryCount(), before.CategoryCount());
  ExpectScreen(rig, Switched("03", "07"));  // the key prompt went with the key

  // Switching again with the numbers the other way round must undo everything in both tables.
  ASSERT_EQ(rig.Run("0703x", maintenance::SwitchTapes), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
  EXPECT_EQ(rig.cat.TapeTable(), before.TapeTable());
}

TEST_F(SwitchTapes, SecondQuestionIsWrittenOverTheFirst) {
  ASSERT_EQ(rig.Run("", maintenance::SwitchTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, kFirstQuestion);
  // A one-digit number needs Return to end it, unlike "03".
  ASSERT_EQ(rig.Run("3{RET}", maintenance::SwitchTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, kSecondQuestion);
}

// Nothing moves and no save is called for, yet the sort state is still dropped to kUnsorted and
// the usual message appears.
TEST_F(SwitchTapes, ATapeWithItselfChangesNoRecordAndNoFlag) {
  ASSERT_EQ(rig.Run("0303x", maintenance::SwitchTapes), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
  EXPECT_EQ(rig.cat.TapeTable(), before.TapeTable());
  EXPECT_FALSE(rig.cat.ChangedFlag());
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  ExpectScreen(rig, Switched("03", "03"));
}

// Tape 5 held one show of 74 Slots and tape 9 none. Afterwards tape 9 has the old record of tape
// 5, and tape 5 has that of an empty 74-Slot tape.
TEST_F(SwitchTapes, WithAnEmptyTapeTheShowsMoveAndTheFirstNumberIsEmpty) {
  ASSERT_EQ(rig.Run("0509x", maintenance::SwitchTapes), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[2].Tape(), 9);  // Marathon
  EXPECT_EQ(rig.cat.TapeTable()[5], core::EmptyTapeRecord(74));
  EXPECT_EQ(rig.cat.TapeTable()[9], before.TapeTable()[5]);
}

// Ctrl-E stops the command even in the middle of a number, and the digit typed so far stays at row
// 14. After "03" the first answer is gone from that row, so "034" shows just the 4.
TEST_F(SwitchTapes, CancelAtEitherQuestionChangesNothing) {
  struct Case {
    const char* keys;
    Rows screen;
  } cases[] = {
      {"{^E}", kFirstQuestion},
      {"0{^E}", Joined(kFirstQuestion, {{14, std::string(20, ' ') + "0"}})},
      {"03{^E}", kSecondQuestion},
      {"034{^E}", Joined(kSecondQuestion, {{14, std::string(20, ' ') + "4"}})},
  };
  for (const auto& [keys, screen] : cases) {
    SCOPED_TRACE(keys);
    Rig fresh;
    fresh.cat = before;
    ASSERT_EQ(fresh.Run(keys, maintenance::SwitchTapes), Ended::kReturned);
    EXPECT_EQ(fresh.cat.ShowTable(), before.ShowTable());
    EXPECT_EQ(fresh.cat.TapeTable(), before.TapeTable());
    // A cancelled switch keeps the tape order, unlike a switch of a tape with itself.
    EXPECT_EQ(fresh.cat.SortState(), core::SortOrder::kByTape);
    EXPECT_FALSE(fresh.cat.ChangedFlag());
    ExpectScreen(fresh, screen);
  }
}

}  // namespace
