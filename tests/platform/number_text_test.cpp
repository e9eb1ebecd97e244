// The number texts of screens, data files and printouts.
#include "platform/model/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbers, TextsAndValues) {
  EXPECT_EQ(platform::NumberText(0), "0");
  EXPECT_EQ(platform::NumberText(-5), "-5");
  EXPECT_EQ(platform::TwoDigitText(0), "00");
  EXPECT_EQ(platform::TwoDigitText(7), "07");
  EXPECT_EQ(platform::TwoDigitText(99), "99");
  EXPECT_EQ(platform::TwoDigitText(100), "100");
  // A number that is not negative gets a blank where the minus would stand; both kinds end in a
  // blank.
  EXPECT_EQ(platform::NumberItem(12), " 12 ");
  EXPECT_EQ(platform::NumberItem(-3), "-3 ");
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12ab", 12}, {"ab", 0}, {"  -2.5x", -2.5}, {"5-3", 5}, {"", 0}, {"0099", 99}, {".5", 0.5}};
  // Only the number at the start counts: 5-3 stops at the second sign and gives 5, and ab gives 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(platform::NumberValue(c.text), c.value) << c.text;
}

}  // namespace
