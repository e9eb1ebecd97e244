// Outside text as a message shows it: nothing of it reaches the terminal as a
// command, and nothing of it is lost without a mark.
#include "platform/model/terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, ShowsOutsideTextWithoutCommandsToTheTerminal) {
  struct Case {
    std::string in, shown;
  } cases[] = {
      {"Plain text, 1/2 \\ ] ^ _ ` @ #", "Plain text, 1/2 \\ ] ^ _ ` @ #"},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC"},  // é € and a clapper
      // Control codes in caret form, Escape and DEL among them.
      {"N\x1B[2Jx", "N^[[2Jx"},
      {std::string("a\0b", 3), "a^@b"},
      {"a\tb\r\nc\x07", "a^Ib^M^Jc^G"},
      {"x\x7Fy", "x^?y"},
      {"\x1F", "^_"},
      // The upper range's controls, as characters (CSI is U+009B).
      {"a\xC2\x9B"
       "2Jb\xC2\x85",
       "a?2Jb?"},
      // Bytes of no UTF-8 character, each a "?", the characters around them kept.
      {"\x80", "?"},
      {"a\x80z", "a?z"},
      {"Caf\xE9 \xC3\xA9", "Caf? \xC3\xA9"},
      {"\xC0\xAF\xFF", "???"},  // an overlong '/' and a byte no character starts with
      {"\xE2\x82", "??"},       // a character cut short at the end
      {"\xED\xA0\x80", "???"},  // a surrogate
      {"\xE2\x82x", "??x"},     // cut short before a plain letter
      // Nothing that turns the line round or isolates a part of it.
      {"abc\xE2\x80\xAE"
       "fdp.exe",
       "abc?fdp.exe"},                                               // U+202E
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "????"},  // U+202A to U+202D
      {"\xE2\x81\xA6x\xE2\x81\xA9", "?x?"},                          // U+2066 ... U+2069
      {"\xE2\x80\x8F\xE2\x80\x8E\xD8\x9C", "???"},                   // RLM, LRM, ALM
      {"a\xE2\x80\xA8"
       "b",
       "a?b"},  // the line separator
  };
  for (const Case& c : cases) EXPECT_EQ(platform::TerminalText(c.in), c.shown) << c.in;
}

TEST(TerminalText, CutsALongTextVisiblyAfterItsBound) {
  const std::string huge(12'500'000, 'x');
  std::string shown = platform::TerminalText(huge);
  EXPECT_EQ(shown, std::string(platform::kTerminalTextMost, 'x') + "... (12500000 bytes in all)");

  struct Case {
    std::string in;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {"abcd", 4, "abcd"},
      {"abcde", 4, "abcd... (5 bytes in all)"},
      {"\x1B\x1B\x1B", 2, "^[^[... (3 bytes in all)"},  // characters counted, not what they show as
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9... (6 bytes in all)"},  // never inside a character
      {"", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::TerminalText(c.in, c.most), c.shown) << c.in;
}

TEST(QuotedText, QuotesTheShownText) {
  EXPECT_EQ(platform::QuotedText("N\x1B[2Jx"), "\"N^[[2Jx\"");
  EXPECT_EQ(platform::QuotedText(""), "\"\"");
}

}  // namespace
