// The shared screen routines on the headless console.
#include "console/console.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;

// The column is half of what the message leaves of 80, rounded down: 15 characters leave 65, so
// the message starts at column 32. The cursor then moves to the next row.
TEST(ShowCentred, StartsAtHalfTheRemainingWidth) {
  struct Case {
    std::string message;
    std::size_t column;
  } cases[] = {{"Please stand by", 32}, {"Reading data file", 31}, {std::string(20, 'x'), 30}};
  for (const auto& c : cases) {
    Rig rig;
    rig.con.Locate(5, 1);
    rig.con.ShowCentred(c.message);
    ExpectScreen(rig, {{5, std::string(c.column - 1, ' ') + c.message}});
    EXPECT_EQ(rig.con.Row(), 6);
  }
}

// With 100 characters the remaining width is negative, so the start is held at column 1. The text
// takes 80 columns of row 3 and 20 of row 4.
TEST(ShowCentred, LongMessageStartsAtColumnOneAndWraps) {
  Rig rig;
  rig.con.Locate(3, 1);
  std::string message(100, 'a');
  rig.con.ShowCentred(message);
  ExpectScreen(rig, {{3, std::string(80, 'a')}, {4, std::string(20, 'a')}});
  EXPECT_EQ(rig.con.Row(), 5);
}

// Two reverse lines in a row catch a routine that takes the reverse colours of the first for the
// ones to go back to.
TEST(ShowReverse, RestoresTheColoursInForceEvenAfterAnEarlierReverse) {
  Rig rig;
  rig.con.Colour(14, 1);
  rig.con.Locate(2, 1);
  rig.con.ShowReverse("first");
  rig.con.ShowReverse("second");
  rig.con.Print("after");
  // Column 38 lies within the centred "first" and must be in reverse. "after" stands on row 4, as
  // each reverse line moves the cursor down by one, and must have colour 14 on 1 again.
  EXPECT_EQ(rig.headless.screen.AttributeAt(2, 38), 0x70);
  EXPECT_EQ(rig.headless.screen.AttributeAt(4, 1), 14 + 16 * 1);
}

TEST(WaitAnyKey, LeavesRowTwentyFourBlankWithTheCursorAtItsStart) {
  Rig rig;
  EXPECT_EQ(rig.Run("x", [](console::Console& con, core::Catalogue&) { con.WaitAnyKey(); }), Ended::kReturned);
  ExpectScreen(rig, {});
  EXPECT_EQ(rig.con.Row(), 24);
  EXPECT_EQ(rig.con.Column(), 1);
  EXPECT_FALSE(rig.headless.screen.CursorVisible());
}

// Digits, Return, other function keys and arrows are passed over without a sound, and the wait
// goes on until F3.
TEST(ChooseCategory, AcceptsOnlyF1ToF4) {
  Rig rig;
  int chosen = 0;
  auto ended = rig.Run("a3{RET}{F5}{F10}{UP}{F3}", [&](console::Console& con, core::Catalogue& cat) {
    con.Locate(14, 1);
    chosen = con.ChooseCategory(cat.CategoryNames());
  });
  EXPECT_EQ(ended, Ended::kReturned);
  EXPECT_EQ(chosen, 3);
  ExpectScreen(rig, {{14, std::string(29, ' ') + "Press one:"},
                     {15, std::string(32, ' ') + "F1-Movies"},
                     {16, std::string(32, ' ') + "F2-Series"},
                     {17, std::string(32, ' ') + "F3-Music"},
                     {18, std::string(32, ' ') + "F4-Keepers"}});
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

// Reading ends at the first digit within the range. With 1 to 5, the keys 0 and 6 are skipped and
// 3 is taken; with 0 to 9, the 0 is taken and the later 7 is not needed.
TEST(ReadDigit, TakesOnlyADigitOfTheRangeAndIgnoresOtherKeysSilently) {
  struct Case {
    const char* keys;
    int first, last;
    int digit;
  } cases[] = {{"x0{F1}{RET}7", 0, 9, 0}, {"0639{F2}5", 1, 5, 3}, {"a35", 4, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig rig;
    // Starts outside every range in the table, so a digit that was never read cannot pass for a
    // result.
    int digit = -1;
    EXPECT_EQ(rig.Run(c.keys, [&](console::Console& con, core::Catalogue&) { digit = con.ReadDigit(c.first, c.last); }),
              Ended::kReturned);
    EXPECT_EQ(digit, c.digit);
    EXPECT_TRUE(rig.headless.speaker.sounds.empty());
  }
}

// Each sound lasts as long as the PC's did, and the screen built before it
// is shown while it sounds; with the bell off the beep neither sounds nor waits.
TEST(Sounds, TakeTheirTimeWithTheScreenShownAndTheBellOffSilencesOnlyTheBeep) {
  using platform::headless::Sound;
  struct Case {
    bool bell_off;
    bool error_tone;
    std::vector<Sound> sounds;
    // Time slept on the headless clock. The tone's 549451 microseconds are 10 / 18.2 of a second,
    // ten ticks of the PC's timer.
    std::chrono::microseconds slept;
  } cases[] = {
      {false, false, {{Sound::kBeep}}, std::chrono::microseconds(250000)},
      {true, false, {}, std::chrono::microseconds(0)},
      {false, true, {{Sound::kTone, 165, 10}}, std::chrono::microseconds(549451)},
      {true, true, {{Sound::kTone, 165, 10}}, std::chrono::microseconds(549451)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.error_tone ? "ErrorTone" : "ConfirmBell") + (c.bell_off ? ", bell off" : ""));
    Rig rig;
    rig.con.BellOff = c.bell_off;
    rig.con.Locate(10, 1);
    rig.con.Print("typed 13");
    c.error_tone ? rig.con.ErrorTone() : rig.con.ConfirmBell();
    EXPECT_EQ(rig.headless.speaker.sounds, c.sounds);
    EXPECT_EQ(rig.headless.clock.slept, c.slept);
    // The text reaches the display only when a sound is made, because the screen is shown just
    // before the wait. A silenced beep shows nothing.
    EXPECT_EQ(rig.headless.display.Presented("typed 13"), !c.sounds.empty());
  }
}

TEST(StandBy, ThePleaseStandByScreenIsShownAtOnce) {
  Rig rig;
  rig.con.Print("menu");
  rig.con.StandBy();
  // Asserted and not merely expected, because taking the last frame of an empty list is undefined.
  ASSERT_FALSE(rig.headless.display.frames.empty());
  const platform::TextScreen& shown = rig.headless.display.frames.back();
  ExpectScreen(shown, {{10, rktest::Centred("Please stand by.")}});
  // The 16 characters are centred from column 32 to 47, so column 40 is inside the reversed text.
  EXPECT_EQ(shown.AttributeAt(10, 40), 0x70);
}

// The second Backspace finds an empty line and does nothing, F1 leaves no character, and the "x"
// is erased again, which leaves "12". The routine adds the "? " to the prompt.
TEST(LineInput, EchoesAndHonoursBackspace) {
  Rig rig;
  std::string line;
  rig.Run("1{BS}{BS}12{F1}x{BS}{RET}", [&](console::Console& con, core::Catalogue&) {
    con.Locate(17, 30);
    line = con.LineInput("as a number:");
  });
  EXPECT_EQ(line, "12");
  ExpectScreen(rig, {{17, std::string(29, ' ') + "as a number:? 12"}});
}

// The prompt "Q? " ends at column 3, so the 77th character typed stands at
// column 80 and the 78th at column 1 of the next row.
TEST(LineInput, BackspaceErasesTheLastCharacterShownAtColumnEightyAndAcrossTheWrap) {
  // After the three columns of the prompt, 76 characters end at column 79 and 77 fill the row.
  const std::string a76(76, 'a'), a77(77, 'a');
  struct Case {
    const char* what;
    std::string keys;
    std::string row20, row21;
    // Where the next character would go. After 78 characters and one Backspace that is column 1 of
    // row 21; a second Backspace goes back to column 80 of row 20.
    int cursor_row, cursor_column;
  } cases[] = {
      {"up to column 80, then Backspace", a77 + "{BS}", "Q? " + a76, "", 20, 80},
      {"column 80 erased, then typed again", a77 + "{BS}b", "Q? " + a76 + "b", "", 20, 80},
      {"one past column 80, then Backspace", a77 + "a{BS}", "Q? " + a77, "", 21, 1},
      {"back across the wrap", a77 + "a{BS}{BS}", "Q? " + a76, "", 20, 80},
      {"back across the wrap, then typed on", a77 + "a{BS}{BS}bc", "Q? " + a76 + "b", "c", 21, 2},
      {"Backspace on an empty line", "{BS}{BS}x", "Q? x", "", 20, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    // No script here ends with Return, so the keys run out while the line is still being typed,
    // and the screen and cursor can be examined in that state.
    EXPECT_EQ(rig.Run(c.keys,
                      [](console::Console& con, core::Catalogue&) {
                        con.Locate(20, 1);
                        con.LineInput("Q");
                      }),
              Ended::kScriptExhausted);
    ExpectScreen(rig, {{20, c.row20}, {21, c.row21}});
    EXPECT_EQ(rig.con.Row(), c.cursor_row);
    EXPECT_EQ(rig.con.Column(), c.cursor_column);
  }
}

// Input stops taking characters at the last column of row 24, as going on would scroll the screen.
// Row 23 has room for 77 characters after the prompt and row 24 for 80, so 157 of the 200 are
// kept; Backspace and "d" then replace the last one.
TEST(LineInput, TheLineIsWhatTheScreenShowsAndTypingStopsAtTheEndOfRowTwentyFour) {
  struct Case {
    const char* what;
    std::string keys;
    std::string line;
    std::string row23, row24;
  } cases[] = {
      {"back across the wrap", std::string(78, 'a') + "{BS}{BS}b{RET}", std::string(76, 'a') + "b",
       "Q? " + std::string(76, 'a') + "b", ""},
      {"to the end of row 24", std::string(200, 'c') + "{BS}d{RET}", std::string(156, 'c') + "d",
       "Q? " + std::string(77, 'c'), std::string(79, 'c') + "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    std::string line;
    EXPECT_EQ(rig.Run(c.keys,
                      [&](console::Console& con, core::Catalogue&) {
                        // Would move off row 1 if typing scrolled the screen, so finding it there
                        // shows that it did not.
                        con.PrintAt(1, 1, "the question's heading");
                        con.Locate(23, 1);
                        line = con.LineInput("Q");
                      }),
              Ended::kReturned);
    EXPECT_EQ(line, c.line);
    ExpectScreen(rig, {{1, "the question's heading"}, {23, c.row23}, {24, c.row24}});  // nothing scrolled
  }
}

// A question asked again clears every row the answer before it reached.
TEST(AskLine, AskedAgainClearsTheRowsThePreviousAnswerReached) {
  // The prompt with its "? " covers columns 30 to 43, so 37 of the 100 characters fit on row 21
  // and 63 go on to row 22.
  Rig rig;
  std::vector<std::string> answers;
  EXPECT_EQ(rig.Run(std::string(100, 'x') + "{RET}5",
                    [&](console::Console& con, core::Catalogue&) {
                      con.PrintAt(24, 1, "left alone");
                      // Carries the last row used from one call to the next. It is 0 at first,
                      // when there is no earlier answer to clear.
                      int reached = 0;
                      answers.push_back(con.AskLine(21, 30, "as a number:", reached));
                      EXPECT_EQ(reached, 22);
                      // The script ends after the "5" without a Return, so this call does not come
                      // back and adds no answer. The screen therefore shows the question as asked
                      // again, with row 22 cleared and row 24 untouched.
                      answers.push_back(con.AskLine(21, 30, "as a number:", reached));
                    }),
            Ended::kScriptExhausted);
  ExpectScreen(rig, {{21, std::string(29, ' ') + "as a number:? 5"}, {24, "left alone"}});
  EXPECT_EQ(answers, std::vector<std::string>{std::string(100, 'x')});
}

// Whole numbers take three columns and those with a decimal five, padded on the left. Halves go
// up, so 2.5 gives 3, and a small negative that rounds to zero shows no minus sign.
TEST(PrintField, StartsThreeColumnsBeforeTheColumnGivenAndRoundsHalfWayUp) {
  struct Case {
    double value;
    int column;
    bool one_decimal;
    std::string field;
  } cases[] = {
      {5, 36, false, "  5"},      {2.5, 36, false, "  3"},  {299.4, 36, false, "299"},
      {-0.4, 36, false, "  0"},   {50, 50, true, " 50.0"},  {0.25, 50, true, "  0.3"},
      {12.34, 50, true, " 12.3"}, {100, 58, true, "100.0"}, {-0.04, 58, true, "  0.0"},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.con.Locate(17, 1);
    // Dots under the field show exactly which columns it overwrites. There are 79 of them, so the
    // row is not filled and the cursor stays on it.
    rig.con.Print(std::string(79, '.'));
    rig.con.Locate(17, 1);
    rig.con.PrintField(c.value, c.column, c.one_decimal);
    // Index into the row text, which counts from 0: column 36 means a field from column 33, at
    // index 32.
    std::size_t start = static_cast<std::size_t>(c.column - 4);
    std::string row = rig.headless.screen.RowText(17);
    EXPECT_EQ(row.substr(start, c.field.size()), c.field) << c.value;
    EXPECT_EQ(row.substr(0, start), std::string(start, '.')) << c.value;
    EXPECT_EQ(row[start + c.field.size()], '.') << c.value;
    EXPECT_EQ(rig.con.Row(), 17);
    // The cursor ends right after the field: for column 36 that is 33 + 3 = 36, for column 50 with
    // a decimal 47 + 5 = 52.
    EXPECT_EQ(rig.con.Column(), c.column - 3 + static_cast<int>(c.field.size()));
  }
}

}  // namespace
