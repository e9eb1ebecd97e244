// Texts from outside (a CSV file, the command line, both UTF-8) turned into
// what the catalogue holds: titles of the characters title entry accepts, and
// category names and tags in the PC's code page.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

struct Converted {
  std::string text;
  bool changed = false;  // something had to be replaced
  std::string problem;   // why the text cannot be taken; empty when it can
};

// A title: every character a title holds stays as it is; letters with accents
// become their plain letters, a double quote and typographic quotes an
// apostrophe, dashes a hyphen, braces parentheses, tabs and line breaks a blank. A
// character with no such plain form (a letter of another alphabet, a control
// code) is a problem.
Converted TitleFromUtf8(std::string_view utf8);

// A title of title characters cut to the 28 a title holds, at the end of a
// word when one lies within the last few of them; a shorter one as it is.
std::string CutTitle(std::string_view title);

// A category name or tag: every character of the PC's code page is kept; a
// double quote, a control code or a character the code page lacks is a problem.
Converted LabelFromUtf8(std::string_view utf8);

// How a report names one character: "'x'" or "'x' (U+1234)"; a control
// code only by its number ("'' (U+001B)").
std::string CharacterText(char32_t c);

// The text without the blanks and tabs at either end.
std::string TrimBlanks(std::string_view text);
// The text with A to Z as a to z, for comparisons that ignore case.
std::string AsciiLower(std::string_view text);
// The UTF-8 text with its capitals as small letters, A to Z and the accented
// capitals of U+00C0 to U+00DE (the PC's code page holds such pairs, as U+00DC
// and U+00FC), for names compared in any case.
std::string SmallLetters(std::string_view utf8);

}  // namespace exchange
