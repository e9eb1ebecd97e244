// The text screen model: wrapping, pending column 80, scrolling, attributes.
#include "platform/model/screen.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/model/keys.h"

namespace {

// Eighty characters from column 1 fill row 3 exactly, and the cursor still counts as on row 3
// because the wrap waits for another character. NewLine then moves down one row only. Were the
// wrap made at once, the line end would lead from row 4 to row 5, and "b" would miss row 4.
TEST(TextScreen, EightyCharactersAndALineEndLeaveNoBlankRow) {
  platform::TextScreen s;
  s.Locate(3, 1);
  s.Print(std::string(80, 'a'));
  EXPECT_EQ(s.CursorRow(), 3);
  s.NewLine();
  s.Print("b");
  EXPECT_EQ(s.TrimmedRow(4), "b");
}

TEST(TextScreen, ACharacterAfterColumnEightyWraps) {
  platform::TextScreen s;
  s.Locate(3, 79);
  s.Print("abc");
  EXPECT_EQ(s.RowText(3).substr(78), "ab");
  EXPECT_EQ(s.TrimmedRow(4), "c");
}

TEST(TextScreen, PutTextLeavesCursorColoursAndPendingWrapAlone) {
  platform::TextScreen s;
  s.SetForeground(14);
  s.Locate(3, 79);
  s.Print("ab");  // the cursor now waits after column 80
  // From column 76 only five cells are left, so "notice" loses its last letter instead of running
  // on or scrolling the screen.
  s.PutText(25, 76, "notice", 0x70);
  EXPECT_EQ(s.TrimmedRow(25), std::string(75, ' ') + "notic");
  EXPECT_EQ(s.AttributeAt(25, 76), 0x70);
  EXPECT_EQ(s.CurrentAttribute(), 0x0E);
  s.Print("c");
  EXPECT_EQ(s.TrimmedRow(4), "c");
}

TEST(TextScreen, ScrollsRowsOneToTwentyFourOnly) {
  platform::TextScreen s;
  s.Locate(25, 1);
  s.Print("status");
  s.Locate(1, 1);
  s.Print("top");
  s.Locate(24, 1);
  s.Print("bottom");
  // A line end on row 24 scrolls rows 1 to 24 up by one and keeps the cursor there. "bottom" moves
  // to row 23, while row 25 stays outside the scrolled part.
  s.NewLine();
  EXPECT_EQ(s.TrimmedRow(23), "bottom");
  EXPECT_EQ(s.TrimmedRow(24), "");
  EXPECT_EQ(s.TrimmedRow(25), "status");
  EXPECT_EQ(s.CursorRow(), 24);
}

TEST(TextScreen, CellsCarryTheColoursInForce) {
  platform::TextScreen s;
  s.SetForeground(14);
  s.SetBackground(9);
  s.Clear();
  // An attribute is the foreground plus 16 times the background, here 14 + 144 = 158. Clear fills
  // the bottom right cell too, so its colours reach beyond the scrolling rows.
  EXPECT_EQ(s.AttributeAt(25, 80), 14 + 16 * 9);
  s.SetForeground(2);
  s.Print("x");
  EXPECT_EQ(s.AttributeAt(1, 1), 2 + 16 * 9);
}

TEST(KeyScript, NamesAndPlainCharacters) {
  auto keys = platform::headless::ParseKeyScript("7{RET}{F1}{F10}{^E}{BS}a{LBRACE}");
  std::vector<std::string> want = {
      "7", "\r", platform::keys::FunctionKey(1), platform::keys::FunctionKey(10), "\x05", "\b", "a", "{"};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(platform::keys::FunctionKeyNumber(keys[3]), 10);
  // The keys beyond F10 are extended keys of their own, none of F1 to F10.
  auto more = platform::headless::ParseKeyScript("{F11}{F12}{S-F1}{S-F10}");
  ASSERT_EQ(more.size(), 4u);
  const int codes[] = {133, 134, 84, 93};
  for (std::size_t i = 0; i < more.size(); ++i) {
    EXPECT_EQ(more[i], platform::keys::Extended(codes[i]));
    EXPECT_EQ(platform::keys::FunctionKeyNumber(more[i]), 0);
  }
  for (const char* unknown : {"{F13}", "{S-F11}", "{S-}", "{F0}"}) {
    EXPECT_THROW(platform::headless::ParseKeyScript(unknown), std::invalid_argument) << unknown;
  }
  EXPECT_THROW(platform::headless::ParseKeyScript("{RET"), std::invalid_argument);
}

TEST(HeadlessKeys, ReadingPastTheScriptThrows) {
  platform::headless::ScriptKeys k;
  k.Type("a");
  EXPECT_EQ(k.ReadKey(), "a");
  EXPECT_THROW(k.ReadKey(), platform::headless::ScriptExhausted);
}

}  // namespace
