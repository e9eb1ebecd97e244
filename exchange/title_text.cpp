// The plain forms of the letters and signs a list of shows is likely to hold.
#include "exchange/title_text.h"

#include <array>
#include <cstdio>
#include <optional>

#include "core/catalogue.h"
#include "platform/model/cp437.h"

namespace exchange {
namespace {

// The control codes: 0-31, 127 and 128-159.
bool IsControl(char32_t c) { return c < 32 || (c >= 127 && c < 160); }

// U+00C0 to U+00FF, then U+0100 to U+017F: each letter's plain form.
constexpr std::array<const char*, 64> kLatin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E",  "E",  "E", "E", "I", "I", "I", "I", "D",  "N", "O",  "O", "O", "O",
    "O", "x", "O", "U", "U", "U", "U",  "Y", "Th", "ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e",  "e", "e", "e",
    "i", "i", "i", "i", "d", "n", "o",  "o", "o",  "o",  "o", "/", "o", "u", "u", "u", "u",  "y", "th", "y",
};
// The index is the code less 0x100, so U+0160 is entry 96, "S". Capital and small letters do not
// alternate throughout: U+0138, U+0149, U+0178 and U+017F stand alone and shift the pairs after
// them. An entry left out would move all later letters and leave a null pointer at the end.
constexpr std::array<const char*, 128> kLatinExtendedA = {
    "A", "a", "A", "a", "A", "a", "C",  "c",  "C", "c", "C", "c", "C", "c", "D", "d", "D",  "d",  "E", "e", "E", "e",
    "E", "e", "E", "e", "E", "e", "G",  "g",  "G", "g", "G", "g", "G", "g", "H", "h", "H",  "h",  "I", "i", "I", "i",
    "I", "i", "I", "i", "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l",  "L",  "l", "L", "l", "L",
    "l", "N", "n", "N", "n", "N", "n",  "n",  "N", "n", "O", "o", "O", "o", "O", "o", "OE", "oe", "R", "r", "R", "r",
    "R", "r", "S", "s", "S", "s", "S",  "s",  "S", "s", "T", "t", "T", "t", "T", "t", "U",  "u",  "U", "u", "U", "u",
    "U", "u", "U", "u", "U", "u", "W",  "w",  "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z",  "s",
};

// Signs with a plain form of their own.
struct Sign {
  char32_t c;
  const char* plain;
};
// The ASCII signs here are used only when the catalogue's own test refuses them, since
// TitleFromUtf8 asks that first. A tab or line break becomes a blank, so the words on either side
// stay apart.
constexpr Sign kSigns[] = {
    {U'"', "'"},     {U'{', "("},     {U'}', ")"},     {U'|', "/"},   {U'~', "-"},     {U'\t', " "},  {U'\n', " "},
    {U'\r', " "},    {0x00A0, " "},   {0x00A1, "!"},   {0x00AB, "'"}, {0x00B4, "'"},   {0x00B7, "."}, {0x00BB, "'"},
    {0x00BC, "1/4"}, {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00BF, "?"}, {0x2010, "-"},   {0x2011, "-"}, {0x2012, "-"},
    {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},   {0x2018, "'"}, {0x2019, "'"},   {0x201A, "'"}, {0x201B, "'"},
    {0x201C, "'"},   {0x201D, "'"},   {0x201E, "'"},   {0x201F, "'"}, {0x2026, "..."}, {0x2032, "'"}, {0x2033, "'"},
    {0x2039, "'"},   {0x203A, "'"},   {0x2212, "-"},
};

// What the catalogue holds in a title is kept as it is.
bool IsTitleCharacter(char32_t c) { return c < 128 && core::IsTitleCharacter(static_cast<char>(c)); }

// A word of a title ends before a blank; the cut keeps at most this many
// characters fewer than 28 to end at one.
constexpr std::size_t kWordEndReach = 6;

// The result can be longer than the one character, as with "1/2" or "Th", so a title may grow. No
// value means that no plain form is known, which differs from the blank given for a typographic
// space.
std::optional<std::string> PlainForm(char32_t c) {
  for (const Sign& sign : kSigns) {
    if (sign.c == c) return sign.plain;
  }
  if (c >= 0x00C0 && c <= 0x00FF) return kLatin1[c - 0x00C0];
  if (c >= 0x0100 && c <= 0x017F) return kLatinExtendedA[c - 0x0100];
  if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F) return " ";  // the typographic blanks
  return std::nullopt;
}

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

}  // namespace

// A control character is left out between the quotes and shown by its code alone, so it cannot
// disturb the message: U+0007 gives '' (U+0007). Printable ASCII gets no code.
std::string CharacterText(char32_t c) {
  std::string text = "'" + (IsControl(c) ? std::string() : platform::Utf8Of(c)) + "'";
  if (c < 32 || c > 126) {
    char code[16];
    std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(c));
    text += code;
  }
  return text;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Only the bytes of A to Z change, whatever the locale, so the bytes of longer UTF-8 characters
// pass through whole.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Works on the bytes without decoding, so text that is not valid UTF-8 is accepted too. C3 89
// becomes C3 A9; the length never changes.
std::string SmallLetters(std::string_view utf8) {
  std::string lower = AsciiLower(utf8);
  // U+00C0 to U+00DE are C3 80 to C3 9E, their small letters 32 further on; U+00D7 is the sign x.
  for (std::size_t at = 0; at + 1 < lower.size(); ++at) {
    const auto next = static_cast<unsigned char>(lower[at + 1]);
    if (static_cast<unsigned char>(lower[at]) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
      lower[at + 1] = static_cast<char>(next + 0x20);
      ++at;
    }
  }
  return lower;
}

// Characters the catalogue accepts are kept before any plain form is looked for. Conversion goes
// on after a character that cannot be held, so text then lacks it, while problem names the first
// one only. The length is not limited here; CutTitle does that.
Converted TitleFromUtf8(std::string_view utf8) {
  Converted out;
  std::optional<std::u32string> characters = platform::DecodeUtf8(utf8);
  if (!characters) {
    out.problem = "it is not UTF-8 text (save the file as UTF-8)";
    return out;
  }
  for (char32_t c : *characters) {
    if (IsTitleCharacter(c)) {
      out.text += static_cast<char>(c);
    } else if (std::optional<std::string> plain = PlainForm(c)) {
      out.text += *plain;
      out.changed = true;
    } else if (IsCombiningMark(c)) {
      // A letter followed by U+0301 therefore gives the same text as the single accented letter.
      out.changed = true;  // the accent of the letter before it
    } else if (out.problem.empty()) {
      out.problem = "it holds " + CharacterText(c) + ", which a title cannot hold";
    }
  }
  return out;
}

// Expects one byte per character, as TitleFromUtf8 gives, since it may cut between any two bytes.
std::string CutTitle(std::string_view title) {
  const auto width = static_cast<std::size_t>(core::kTitleWidth);
  if (title.size() <= width) return std::string(title);
  std::size_t cut = width;
  // A blank just past the width means that a word ends there, so the full width is kept.
  // Otherwise, with a width of 28, the search runs from 27 down to 22 for the first blank after a
  // word. If there is none, the word is cut at 28.
  if (title[width] != ' ') {
    for (std::size_t at = width - 1; at >= width - kWordEndReach; --at) {
      if (title[at] == ' ' && title[at - 1] != ' ') {
        cut = at;
        break;
      }
    }
  }
  std::string text(title.substr(0, cut));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Unlike a title, a name keeps its accents where code page 437 has the letter: é becomes byte 82
// hex. Nothing is replaced by a plain form, so changed is not set here.
Converted LabelFromUtf8(std::string_view utf8) {
  Converted out;
  std::optional<std::u32string> characters = platform::DecodeUtf8(utf8);
  if (!characters) {
    out.problem = "it is not UTF-8 text";
    return out;
  }
  for (char32_t c : *characters) {
    std::optional<std::uint8_t> byte = platform::UnicodeToCp437(c);
    // The byte is tested as well as the character, so no control code gets into the name even if
    // the mapping gives one.
    if (c == U'"' || !byte || *byte < 32 || *byte == 127) {
      if (out.problem.empty()) out.problem = "it holds " + CharacterText(c) + ", which a name cannot hold";
      continue;
    }
    out.text += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace exchange
