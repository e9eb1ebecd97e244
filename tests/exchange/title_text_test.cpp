// Titles and category names from UTF-8: plain forms where title entry has no
// character, refusals that name the character.
#include "exchange/title_text.h"

#include <gtest/gtest.h>

#include "core/catalogue.h"

namespace {

// Feeds tables of UTF-8 text to TitleFromUtf8, CutTitle and LabelFromUtf8 and compares the results
// exactly, down to the wording of a refusal. An empty problem means the text was accepted, and for
// titles the changed flag must tell whether the result differs from the input. The cases are
// independent of each other, and each failure message carries the input that caused it.
TEST(TitleFromUtf8, KeepsWhatTitleEntryTakesAndReplacesTheRest) {
  struct Case {
    std::string in, out;
    bool changed;
  } cases[] = {
      {"The Riverside Jazz Hour", "The Riverside Jazz Hour", false},
      // Every character of a title stays as it is.
      {"Dr. Fenwick's Practice: 1/2 \\ ] ^ _ ` @ #", "Dr. Fenwick's Practice: 1/2 \\ ] ^ _ ` @ #", false},
      {"Caf\xC3\xA9 M\xC3\xBCller \xC3\x86on \xC3\x9F", "Cafe Muller AEon ss", true},  // é ü Æ ß
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA \xC5\x92uvre",
       "Lodz OEuvre", true},           // Ł ó ź Œ
      {"Cafe\xCC\x81", "Cafe", true},  // e + combining acute
      {"He said \"hi\"", "He said 'hi'", true},
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x98single\xE2\x80\x99", "'Quoted' 'single'", true},
      {"Part 1 \xE2\x80\x93 Part 2\xE2\x80\xA6", "Part 1 - Part 2...", true},  // – …
      {"{Mono} a|b ~x", "(Mono) a/b -x", true},
      {"a\tb\nc\xC2\xA0"
       "d",
       "a b c d", true},
  };
  for (const Case& c : cases) {
    exchange::Converted t = exchange::TitleFromUtf8(c.in);
    EXPECT_EQ(t.problem, "") << c.in;
    EXPECT_EQ(t.text, c.out) << c.in;
    EXPECT_EQ(t.changed, c.changed) << c.in;
  }
}

// The import keeps every character a title may hold, "[" among them, as it is.
TEST(TitleFromUtf8, KeepsEveryTitleCharacterByTheCatalogueRule) {
  // NUL is left out by starting at 1. Asking the catalogue's own rule for each character keeps
  // this test in step when that rule changes.
  for (int code = 1; code < 128; ++code) {
    const std::string c(1, static_cast<char>(code));
    if (!core::IsTitleCharacter(c[0])) continue;
    exchange::Converted t = exchange::TitleFromUtf8(c);
    EXPECT_EQ(t.text, c) << code;
    EXPECT_FALSE(t.changed) << code;
    EXPECT_EQ(t.problem, "") << code;
  }
}

// A refusal gives the character and its code point, with nothing between the quotes for a control
// character. With two such characters, as in the last case, the first is the one named. A lone E9
// byte opens a sequence that never continues, so it fails as UTF-8 before any character can be
// named.
TEST(TitleFromUtf8, RefusesWhatHasNoPlainForm) {
  struct Case {
    std::string in, problem;
  } cases[] = {
      {"\xD0\x96ivago", "it holds '\xD0\x96' (U+0416), which a title cannot hold"},
      {"Bell\x07", "it holds '' (U+0007), which a title cannot hold"},
      {"Caf\xE9", "it is not UTF-8 text (save the file as UTF-8)"},
      {"\xF0\x9F\x98\x80 and \xD0\x96", "it holds '\xF0\x9F\x98\x80' (U+1F600), which a title cannot hold"},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange::TitleFromUtf8(c.in).problem, c.problem) << c.in;
}

// Counting shows the rule: the 28th character of "The Assassination of Jesse James" is the "J", so
// the cut falls back to the word end at 26. In "Its 22 letters really then a word" the 28th is the
// "a" with a blank after it, so nothing more is lost.
TEST(CutTitle, CutsTo28AtAWordEndWithinTheLastFewCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Exactly twenty-eight letters", "Exactly twenty-eight letters"},
      {"The Assassination of Jesse James by the Coward", "The Assassination of Jesse"},
      {"Fawlty Towers: The Kipper and the Corpse", "Fawlty Towers: The Kipper"},
      {"Twenty-eight letters exactly and more", "Twenty-eight letters exactly"},       // a blank follows the 28th
      {"Supercalifragilisticexpialidocious Returns", "Supercalifragilisticexpialid"},  // no word end near
      {"A Word That Ends Far Too Early Before", "A Word That Ends Far Too"},
      {"Its 22 letters really then a word", "Its 22 letters really then a"},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange::CutTitle(c.in), c.out) << c.in;
}

TEST(LabelFromUtf8, TakesTheCodePageAndRefusesTheRest) {
  // The label comes back in code page bytes, not UTF-8: the two bytes of "ç" become the single
  // byte 87. The literals are broken before "aise" because its "a" would otherwise be read as
  // another hex digit of the escape.
  EXPECT_EQ(exchange::LabelFromUtf8("Musique fran\xC3\xA7"
                                    "aise")
                .text,
            "Musique fran\x87"
            "aise");
  EXPECT_EQ(exchange::LabelFromUtf8("Films & TV, 1980s").text, "Films & TV, 1980s");
  // Names are stricter than titles here: a double quote is refused, where a title turns it into an
  // apostrophe.
  struct Case {
    std::string in, problem;
  } cases[] = {
      {"Say \"cheese\"", "it holds '\"', which a name cannot hold"},
      {"Tab\there", "it holds '' (U+0009), which a name cannot hold"},
      {"\xE2\x82\xAC"
       "uro",
       "it holds '\xE2\x82\xAC' (U+20AC), which a name cannot hold"},
      {"\xE2\x8C\x82", "it holds '\xE2\x8C\x82' (U+2302), which a name cannot hold"},  // the code page's 127
      {"\xE2\x98\xBA", "it holds '\xE2\x98\xBA' (U+263A), which a name cannot hold"},  // its 1
      {"\xFF", "it is not UTF-8 text"},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange::LabelFromUtf8(c.in).problem, c.problem) << c.in;
}

}  // namespace
