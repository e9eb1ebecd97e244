// The PC colours on terminals of each depth.
#include "platform/model/terminal_colours.h"

#include <gtest/gtest.h>

namespace {

using platform::CellLook;
using platform::ColourDepth;
using platform::LookOf;

TEST(TerminalColours, PcOrderBecomesAnsiOrder) {
  // black blue green cyan red magenta brown white, then the bright eight
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::AnsiIndex(pc), expected[pc]) << pc;
}

TEST(TerminalColours, DepthFromTheTerminal) {
  EXPECT_EQ(platform::DepthFor(0, false), ColourDepth::kMonochrome);
  EXPECT_EQ(platform::DepthFor(8, false), ColourDepth::kEight);
  EXPECT_EQ(platform::DepthFor(16, false), ColourDepth::kSixteen);
  EXPECT_EQ(platform::DepthFor(256, false), ColourDepth::k256);
  EXPECT_EQ(platform::DepthFor(256, true), ColourDepth::kMonochrome);
}

TEST(TerminalColours, CellLooks) {
  struct Case {
    std::uint8_t attr;
    ColourDepth depth;
    CellLook look;
  } cases[] = {
      // yellow on blue, the control menu's colours
      {0x1E, ColourDepth::kSixteen, {11, 4, false, false}},
      {0x1E, ColourDepth::kEight, {3, 4, true, false}},
      {0x1E, ColourDepth::k256, {227, 19, false, false}},
      // white on grey: a bright background, dark on eight colours
      {0x87, ColourDepth::kSixteen, {7, 8, false, false}},
      {0x87, ColourDepth::kEight, {7, 0, false, false}},
      // white on light red; white on brown
      {0xC7, ColourDepth::kEight, {7, 1, false, false}},
      {0x67, ColourDepth::k256, {248, 130, false, false}},
      // monochrome: black on white is reverse video, the rest plain
      {0x70, ColourDepth::kMonochrome, {-1, -1, false, true}},
      {0x07, ColourDepth::kMonochrome, {-1, -1, false, false}},
      {0x1E, ColourDepth::kMonochrome, {-1, -1, false, false}},
      {0x78, ColourDepth::kMonochrome, {-1, -1, false, false}},
  };
  for (const auto& c : cases) {
    CellLook got = LookOf(c.attr, c.depth);
    EXPECT_EQ(got, c.look) << "attr " << int(c.attr) << " depth " << int(c.depth) << ": got " << got.foreground
                           << "/" << got.background << (got.bold ? " bold" : "") << (got.reverse ? " reverse" : "");
  }
}

TEST(TerminalColours, BorderIsTheMarginsBackground) {
  EXPECT_EQ(platform::BorderLook(4, ColourDepth::kSixteen).background, 1);
  EXPECT_EQ(platform::BorderLook(12, ColourDepth::kEight).background, 1);
  EXPECT_EQ(platform::BorderLook(4, ColourDepth::kMonochrome), CellLook{});
}

}  // namespace
