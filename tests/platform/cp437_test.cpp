// Code page 437 to Unicode and back.
#include "platform/model/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, BoxDrawingAndAccentedLettersMapBothWays) {
  struct Case { std::uint8_t byte; char32_t unicode; } cases[] = {
      {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0xDA, U'\u250C'}, {0xC9, U'\u2554'}, {0x82, U'\u00E9'},
      {0x41, U'A'}, {0xDB, U'\u2588'}, {0x07, U'\u2022'}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(platform::UnicodeToCp437(c.unicode), c.byte) << int(c.byte);
  }
  EXPECT_FALSE(platform::UnicodeToCp437(U'\u20AC').has_value());
}

TEST(Cp437, TextToUtf8) {
  EXPECT_EQ(platform::Cp437ToUtf8("Caf\x82 \xC4"), "Caf\xC3\xA9 \xE2\x94\x80");
}

}  // namespace
