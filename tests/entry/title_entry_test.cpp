// Title entry, its shorthand and instruction blocks, and title trimming.
#include "entry/title_entry.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::At;
using rktest::Centred;
using rktest::Ended;
using rktest::Rig;

// Types scripted keys into EnterTitle and compares the title returned with the row left on the
// screen, since the two can differ when the text is too long. Further tests cover the cursor, the
// bell, the instruction block with its shorthand list, and TrimTitle. A title holds at most 28
// characters; a typed double quote turns into a single one, and shorthand keys insert text that
// later keys can extend.
TEST(EnterTitle, KeysAndResults) {
  const std::string twenty = "Twenty characters..";  // 19, plus one below
  struct Case {
    std::string script;
    std::string title;
    std::string row;  // row 9 as left on the screen
  } cases[] = {
      {"Abc{RET}", "Abc", At(32, "\"Abc\"")},
      {"Say \"hi\"{RET}", "Say 'hi'", At(32, "\"Say 'hi'\"")},
      {"a[b]{RET}", "ab]", At(32, "\"ab]\"")},
      {"{RET}{BS}x{RET}", "x", At(32, "\"x\"")},  // RETURN and Backspace on nothing are ignored
      {"ab{BS}{BS}{BS}cd{BS}e{RET}", "ce", At(32, "\"ce\"")},
      {"a|~{^E}{F9}{F10}{UP}{ESC}z{RET}", "az", At(32, "\"az\"")},  // past code 122, controls, other keys
      {"Film{F3}{RET}", "Film (movie)", At(32, "\"Film (movie)\"")},
      {"{F8}{RET}", " (rerun)", At(32, "\" (rerun)\"")},
      {"News{F1}{RET}", "News 11/20/86", At(32, "\"News 11/20/86\"")},
      {"News{F2}{RET}", "News 11/21/86", At(32, "\"News 11/21/86\"")},
      {"abcdefghijklmnopqrstuvwxyz12{RET}", "abcdefghijklmnopqrstuvwxyz12", At(32, "\"abcdefghijklmnopqrstuvwxyz12\"")},
      // The 29th character ends the entry: no closing quote, the extra character stays shown.
      {"abcdefghijklmnopqrstuvwxyz123", "abcdefghijklmnopqrstuvwxyz12", At(32, "\"abcdefghijklmnopqrstuvwxyz123")},
      // F1 after 20 characters inserts nine; the cut leaves 28.
      {twenty + "x{F1}", twenty + "x 11/20/8", At(32, "\"" + twenty + "x 11/20/86")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Rig rig;
    std::string got;
    // The added Z must still be unread afterwards. In the overlong case the 29th character is
    // consumed and ends the entry without RETURN, so Z stays behind there too.
    ASSERT_EQ(rig.Run(c.script + "Z",
                      [&](console::Console& con, core::Catalogue& cat) { got = entry::EnterTitle(con, cat, 9); }),
              Ended::kReturned);
    EXPECT_EQ(got, c.title);
    rktest::ExpectScreen(rig, {{9, c.row}});
    EXPECT_EQ(rig.headless.keys.Remaining(), 1u);  // the key after the end is left alone
    // One sound in total, the closing beep, means that ignored keys such as F9 or a Backspace on
    // nothing make no noise.
    EXPECT_EQ(rig.headless.speaker.sounds.size(), 1u);
    EXPECT_EQ(rig.headless.speaker.Beeps(), 1);
    EXPECT_FALSE(rig.headless.screen.CursorVisible());
  }
}

TEST(EnterTitle, ReturnMovesToTheNextLineAndTheBellCanBeSilenced) {
  Rig rig;
  rig.con.BellOff = true;
  rig.Run("a{RET}", [](console::Console& con, core::Catalogue& cat) { entry::EnterTitle(con, cat, 9); });
  EXPECT_EQ(rig.con.Row(), 10);
  EXPECT_EQ(rig.con.Column(), 1);
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

// The opening quote is in column 32, so the two letters left after Backspace fill 33 and 34 and
// the cursor waits in 35.
TEST(EnterTitle, CursorWaitsBehindTheText) {
  Rig rig;
  EXPECT_EQ(rig.Run("abc{BS}", [](console::Console& con, core::Catalogue& cat) { entry::EnterTitle(con, cat, 9); }),
            Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, {{9, At(32, "\"ab")}});
  EXPECT_EQ(rig.con.Column(), 35);
  EXPECT_TRUE(rig.headless.screen.CursorVisible());
}

TEST(ShowTitlePrompt, InstructionsThenTheShorthandList) {
  Rig rig;
  // Makes the catalogue work out a next date for the old day, so the prompt passes only if it
  // works the date out again from 12/31/86, across the turn of the year.
  rig.cat.NextDay();  // the day after 11/20/86, stale once the date changes
  rig.cat.SetCurrentDate("12/31/86");
  rig.con.Locate(11, 1);
  entry::ShowTitlePrompt(rig.con, rig.cat);
  rktest::Rows screen = {{11, Centred("Enter the title")},
                         {13, Centred("Single-key shorthand:")},
                         {14, Centred("(changable through auxiliary menu)")}};
  const char* list[] = {"F1: 12/31/86", "F2: 01/01/87", "F3:  (movie)", "F4:  (series)",
                        "F5:  Part 1",  "F6:  Part 2",  "F7:  (live)",  "F8:  (rerun)"};
  // The eight shorthand lines fill rows 16 to 23, two rows below the last instruction.
  for (int i = 0; i < 8; ++i) screen[16 + i] = At(23, list[i]);
  rktest::ExpectScreen(rig, screen);
  EXPECT_EQ(rig.cat.NextDate(), "01/01/87");
}

// Fields are 28 characters wide and padded with blanks. Leading and inner blanks belong to the
// title, a field of blanks gives an empty title, and a full field comes back whole.
TEST(TrimTitle, DropsTrailingBlanksOnly) {
  struct Case {
    std::string field, title;
  } cases[] = {
      {"Abc" + std::string(25, ' '), "Abc"},
      {std::string(28, ' '), ""},
      {" a b" + std::string(24, ' '), " a b"},
      {std::string(28, 'x'), std::string(28, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(entry::TrimTitle(c.field), c.title);
}

}  // namespace
