// The last screen left readable after the terminal is given back.
#include "platform/model/leave_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenLines, FromTheFirstToTheLastRowWithTextTrimmedAsUtf8) {
  platform::TextScreen screen;
  EXPECT_EQ(platform::ScreenLines(screen), "");
  screen.Locate(11, 19);
  screen.Print("notice");
  screen.Locate(13, 11);
  screen.Print("\xC9\xCD\xBB");  // a box corner, a line, a corner in code page 437
  screen.Locate(20, 1);
  screen.Print("   ");  // blanks only: not text
  EXPECT_EQ(platform::ScreenLines(screen), std::string(18, ' ') + "notice\n\n" + std::string(10, ' ') + "╔═╗\n");
}

}  // namespace
