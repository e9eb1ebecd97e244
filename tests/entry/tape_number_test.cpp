// The tape number entry.
#include "entry/tape_number.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::Rig;

// Drives EnterTapeNumber with scripted keys and checks the number returned, the echo left on the
// screen and the sounds. A second digit that makes a valid number ends the entry at once, while a
// single digit needs RETURN. A number out of range is erased and the entry starts over, so a
// script can end with the routine still waiting, which is told apart from a cancel by how the run
// ended.
TEST(EnterTapeNumber, WithTwelveTapesInUse) {
  struct Case {
    std::string script;
    std::optional<int> first;
    std::optional<int> tape;
    std::string row;  // row 3 from column 10 when it ends
    int tones;
  } cases[] = {
      {"12", {}, 12, "12", 0},
      {"7{RET}", {}, 7, "7", 0},
      {"13", {}, {}, "", 0},  // erased silently, then waiting
      {"137{RET}", {}, 7, "7", 0},
      {"00", {}, {}, "", 0},
      {"0{RET}", {}, {}, "", 0},
      {"005{RET}", {}, 5, "5", 0},
      {"{RET}x{F1}{UP}5{RET}", {}, 5, "5", 4},  // RETURN on nothing is a wrong key too
      {"1{BS}{BS}9{RET}", {}, 9, "9", 0},
      {"{^E}", {}, {}, "", 0},
      {"1{^E}", {}, {}, "1", 0},
      {"2", 1, 12, "12", 0},  // continuation: the first digit came from the caller
      {"{RET}", 9, 9, "9", 0},
      {"34{RET}", 1, 4, "4", 0},
      {"{BS}{^E}", 1, {}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + (c.first ? " after " + std::to_string(*c.first) : ""));
    Rig rig;
    rig.con.Locate(3, 10);
    // Starts at -1, so that an empty result after a cancel must have come from the routine.
    std::optional<int> got = -1;
    Ended ended = rig.Run(c.script, [&](console::Console& con, core::Catalogue& cat) {
      got = entry::EnterTapeNumber(con, cat, c.first);
    });
    // A cancel and an unfinished entry both have no tape in the table; only the script's last key
    // separates them.
    bool cancelled = c.script.ends_with("{^E}");
    if (c.tape || cancelled) {
      EXPECT_EQ(ended, Ended::kReturned);
      EXPECT_EQ(got, c.tape);
      EXPECT_EQ(rig.headless.speaker.Beeps(), c.tape ? 1 : 0);
      EXPECT_FALSE(rig.headless.screen.CursorVisible());
    } else {
      EXPECT_EQ(ended, Ended::kScriptExhausted);
      EXPECT_EQ(rig.con.Column(), 10);
    }
    rktest::ExpectScreen(rig, {{3, std::string(9, ' ') + c.row}});
    EXPECT_EQ(rig.headless.speaker.Tones(), c.tones);
  }
}

// With 90 tapes, "91909" has 91 erased and 90 taken on its second digit, so the last 9 is not
// needed. In "0{RET}999{RET}" both 0 and 99 are erased before 9 is accepted.
TEST(EnterTapeNumber, HonoursTheTapesInUse) {
  struct Case {
    int tapes;
    std::string script;
    int tape;
  } cases[] = {{1, "2{RET}1{RET}", 1}, {90, "91909", 90}, {90, "0{RET}999{RET}", 9}};
  for (const auto& c : cases) {
    Rig rig;
    rig.cat.SetTapesInUse(c.tapes);
    std::optional<int> got;
    ASSERT_EQ(
        rig.Run(c.script, [&](console::Console& con, core::Catalogue& cat) { got = entry::EnterTapeNumber(con, cat); }),
        Ended::kReturned);
    EXPECT_EQ(got, c.tape) << c.script;
  }
}

}  // namespace
