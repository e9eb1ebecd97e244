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

std::string Describe(const CellLook& look) {
  return std::to_string(look.foreground) + "/" + std::to_string(look.background) + (look.bold ? " bold" : "") +
         (look.reverse ? " reverse" : "");
}

TEST(TerminalColours, CellLooks) {
  using platform::ColourMode;
  struct Case {
    std::uint8_t attr;
    ColourDepth depth;
    ColourMode mode;
    CellLook look;
  } cases[] = {
      // yellow on blue, the control menu's colours
      {0x1E, ColourDepth::kSixteen, ColourMode::kPc, {11, 4, false, false}},
      {0x1E, ColourDepth::kEight, ColourMode::kPc, {3, 4, true, false}},
      {0x1E, ColourDepth::k256, ColourMode::kPc, {227, 19, false, false}},
      // a background above 7 is its dark twin: white on grey is white on black,
      // white on light red (the auxiliary menu) white on red
      {0x87, ColourDepth::kSixteen, ColourMode::kPc, {7, 0, false, false}},
      {0x87, ColourDepth::k256, ColourMode::kPc, {248, 16, false, false}},
      {0x87, ColourDepth::kEight, ColourMode::kPc, {7, 0, false, false}},
      {0xC7, ColourDepth::k256, ColourMode::kPc, {248, 124, false, false}},
      {0xC7, ColourDepth::kSixteen, ColourMode::kPc, {7, 1, false, false}},
      {0xC7, ColourDepth::kEight, ColourMode::kPc, {7, 1, false, false}},
      // green on light blue (CREATE) is green on blue; white on brown stays
      {0x92, ColourDepth::k256, ColourMode::kPc, {34, 19, false, false}},
      {0x92, ColourDepth::kEight, ColourMode::kPc, {2, 4, false, false}},
      {0x67, ColourDepth::k256, ColourMode::kPc, {248, 130, false, false}},
      // the plain mode: white on black, grey included, in the terminal's own
      // colours; black on white in its reverse video; anything else as the PC's
      {0x07, ColourDepth::k256, ColourMode::kPlain, {-1, -1, false, false}},
      {0x87, ColourDepth::k256, ColourMode::kPlain, {-1, -1, false, false}},
      {0x87, ColourDepth::kEight, ColourMode::kPlain, {-1, -1, false, false}},
      {0x70, ColourDepth::k256, ColourMode::kPlain, {-1, -1, false, true}},
      {0x70, ColourDepth::kEight, ColourMode::kPlain, {-1, -1, false, true}},
      {0x75, ColourDepth::kSixteen, ColourMode::kPlain, {5, 7, false, false}},
      // with the PC's colours black is black
      {0x07, ColourDepth::k256, ColourMode::kPc, {248, 16, false, false}},
      {0x70, ColourDepth::k256, ColourMode::kPc, {16, 248, false, false}},
      // monochrome: black on white is reverse video, the rest plain
      {0x70, ColourDepth::kMonochrome, ColourMode::kPc, {-1, -1, false, true}},
      {0xF0, ColourDepth::kMonochrome, ColourMode::kPc, {-1, -1, false, true}},
      {0x07, ColourDepth::kMonochrome, ColourMode::kPc, {-1, -1, false, false}},
      {0x1E, ColourDepth::kMonochrome, ColourMode::kPlain, {-1, -1, false, false}},
      {0x78, ColourDepth::kMonochrome, ColourMode::kPc, {-1, -1, false, false}},
  };
  for (const auto& c : cases) {
    CellLook got = LookOf(c.attr, c.depth, c.mode);
    EXPECT_EQ(got, c.look) << "attr " << int(c.attr) << " depth " << int(c.depth) << " mode " << int(c.mode) << ": got "
                           << Describe(got);
  }
}

TEST(TerminalColours, BorderIsTheMarginsBackground) {
  EXPECT_EQ(platform::BorderLook(4, ColourDepth::kSixteen).background, 1);
  EXPECT_EQ(platform::BorderLook(12, ColourDepth::kEight).background, 1);
  EXPECT_EQ(platform::BorderLook(4, ColourDepth::kMonochrome), CellLook{});
  EXPECT_EQ(platform::BorderLook(4, ColourDepth::k256, platform::ColourMode::kPlain), CellLook{});
}

}  // namespace
