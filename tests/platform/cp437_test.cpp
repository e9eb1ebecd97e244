// Code page 437 to Unicode and back, against references made without the table:
// the code chart of the PC's screen glyphs for the control codes, and the C
// library's iconv for every other code.
#include "platform/model/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace {

// What the PC screen shows for the codes below 32 and for 127, where iconv
// gives control characters; NUL shows as a blank.
struct Glyph {
  std::uint8_t code;
  char32_t unicode;
  const char* name;
};
constexpr Glyph kChart[] = {
    {0, U'\u0020', "blank"},
    {1, U'\u263A', "white smiling face"},
    {2, U'\u263B', "black smiling face"},
    {3, U'\u2665', "black heart suit"},
    {4, U'\u2666', "black diamond suit"},
    {5, U'\u2663', "black club suit"},
    {6, U'\u2660', "black spade suit"},
    {7, U'\u2022', "bullet"},
    {8, U'\u25D8', "inverse bullet"},
    {9, U'\u25CB', "white circle"},
    {10, U'\u25D9', "inverse white circle"},
    {11, U'\u2642', "male sign"},
    {12, U'\u2640', "female sign"},
    {13, U'\u266A', "eighth note"},
    {14, U'\u266B', "beamed eighth notes"},
    {15, U'\u263C', "white sun with rays"},
    {16, U'\u25BA', "black right-pointing pointer"},
    {17, U'\u25C4', "black left-pointing pointer"},
    {18, U'\u2195', "up down arrow"},
    {19, U'\u203C', "double exclamation mark"},
    {20, U'\u00B6', "pilcrow sign"},
    {21, U'\u00A7', "section sign"},
    {22, U'\u25AC', "black rectangle"},
    {23, U'\u21A8', "up down arrow with base"},
    {24, U'\u2191', "upwards arrow"},
    {25, U'\u2193', "downwards arrow"},
    {26, U'\u2192', "rightwards arrow"},
    {27, U'\u2190', "leftwards arrow"},
    {28, U'\u221F', "right angle"},
    {29, U'\u2194', "left right arrow"},
    {30, U'\u25B2', "black up-pointing triangle"},
    {31, U'\u25BC', "black down-pointing triangle"},
    {127, U'\u2302', "house"},
};

bool InChart(int code) { return code < 32 || code == 127; }

// One iconv conversion, opened once; unavailable when the C library has no
// code page 437.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Available()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or nullopt when iconv refuses the input.
  std::optional<std::string> Convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char* out_at = out;
    std::size_t out_left = sizeof out;
    if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) {
      return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(out_at - out));
  }

 private:
  iconv_t cd_;
};

std::string Utf32Le(char32_t c) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((c >> shift) & 0xFF);
  return bytes;
}

char32_t FromUtf32Le(const std::string& bytes) {
  char32_t c = 0;
  for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return c;
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

TEST(Cp437, ControlCodesShowTheGlyphsOfTheCodeChart) {
  std::set<int> charted;
  for (const Glyph& g : kChart) {
    charted.insert(g.code);
    EXPECT_EQ(Hex(platform::Cp437ToUnicode(g.code)), Hex(g.unicode)) << "code " << int(g.code) << ", " << g.name;
    // The blank of NUL is the blank of code 32 on the way back.
    const std::uint8_t back = g.code == 0 ? 32 : g.code;
    EXPECT_EQ(platform::UnicodeToCp437(g.unicode), std::optional<std::uint8_t>(back))
        << Hex(g.unicode) << ", " << g.name;
  }
  for (int code = 0; code < 256; ++code) EXPECT_EQ(charted.count(code) == 1, InChart(code)) << "code " << code;
}

TEST(Cp437, EveryOtherCodeIsIconvsCharacterBothWays) {
  Converter decode("UTF-32LE", "CP437");
  Converter encode("CP437", "UTF-32LE");
  if (!decode.Available() || !encode.Available()) {
    GTEST_SKIP() << "iconv has no CP437 here, so the table is checked against the code chart only";
  }
  for (int code = 0; code < 256; ++code) {
    if (InChart(code)) continue;
    const auto byte = static_cast<std::uint8_t>(code);
    const std::optional<std::string> decoded = decode.Convert(std::string(1, static_cast<char>(byte)));
    ASSERT_TRUE(decoded && decoded->size() == 4) << "iconv does not map code " << code;
    const char32_t expected = FromUtf32Le(*decoded);
    EXPECT_EQ(Hex(platform::Cp437ToUnicode(byte)), Hex(expected)) << "code " << code;
    EXPECT_EQ(platform::UnicodeToCp437(expected), std::optional<std::uint8_t>(byte)) << Hex(expected);
    EXPECT_EQ(encode.Convert(Utf32Le(expected)), std::optional<std::string>(std::string(1, static_cast<char>(byte))))
        << "iconv does not map " << Hex(expected) << " back to code " << code;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  for (char32_t c : {U'\u20AC', U'\u0100', U'\u2501', U'\U0001F600'}) {
    EXPECT_FALSE(platform::UnicodeToCp437(c).has_value()) << Hex(c);
  }
}

TEST(Cp437, TextToUtf8) { EXPECT_EQ(platform::Cp437ToUtf8("Caf\x82 \xC4"), "Caf\xC3\xA9 \xE2\x94\x80"); }

}  // namespace

namespace {

TEST(Utf8, DecodesEveryLengthAndRoundTripsThroughUtf8Of) {
  std::u32string all = U"a\u00E9\u20AC\U0001F600\u007F\u0080\u07FF\u0800\uFFFD\U0010FFFF";
  std::string bytes;
  for (char32_t c : all) bytes += platform::Utf8Of(c);
  EXPECT_EQ(platform::DecodeUtf8(bytes), all);
  EXPECT_EQ(platform::DecodeUtf8(""), std::u32string());
}

TEST(Utf8, RefusesWhatIsNotUtf8) {
  const char* const cases[] = {
      "caf\xE9",           // a Latin-1 byte
      "\x80",              // a continuation byte alone
      "\xC3",              // a sequence cut short at the end
      "\xE2\x82",          // the same, three bytes long
      "\xC3(",             // a continuation byte missing
      "\xC0\xAF",          // an overlong form of "/"
      "\xE0\x80\xAF",      // the same in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xFF",
  };
  for (const char* text : cases) EXPECT_FALSE(platform::DecodeUtf8(text).has_value()) << text;
}

}  // namespace
