// The colour graphics adapter: where pixels land in the screen memory, and how
// the monitor shows the memory for the register values the title writes.
#include "platform/model/cga.h"

#include <gtest/gtest.h>

#include "platform/model/cga_render.h"

namespace {

using platform::ColourGraphicsAdapter;

// Even rows lie from 0000h and odd rows from 2000h, 80 bytes a row, with the leftmost pixel in the
// top two bits. Pixel 6,3 is in the second odd row: 2000h + 80 + 6 / 4 = 2051h. It is the third
// pixel of its byte, so colour 1 is shifted left by 2 and gives 04h.
TEST(AdapterMemory, PixelsLandInTheInterlacedLayout) {
  struct Case {
    int x, y, colour, offset;
    std::uint8_t byte;
  } cases[] = {
      {0, 0, 3, 0x0000, 0xC0}, {3, 0, 1, 0x0000, 0x01}, {4, 0, 2, 0x0001, 0x80},     {0, 1, 3, 0x2000, 0xC0},
      {5, 2, 2, 0x0051, 0x20}, {6, 3, 1, 0x2051, 0x04}, {319, 198, 3, 0x1F3F, 0x03}, {319, 199, 2, 0x3F3F, 0x02},
  };
  for (const auto& c : cases) {
    // Each case has its own adapter, because the scan below expects a single byte in the whole
    // memory to differ from 0.
    ColourGraphicsAdapter a;
    a.SetFourColourMode();
    a.SetPixel(c.x, c.y, c.colour);
    SCOPED_TRACE("pixel " + std::to_string(c.x) + "," + std::to_string(c.y));
    for (int offset = 0; offset < ColourGraphicsAdapter::kMemorySize; ++offset)
      ASSERT_EQ(a.ReadByte(offset), offset == c.offset ? c.byte : 0) << "offset " << offset;
    EXPECT_EQ(a.Pixel(c.x, c.y), c.colour);
  }
}

TEST(AdapterMemory, PixelsOfOneByteKeepEachOther) {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  int colours[] = {1, 2, 3, 0};
  // The byte is filled with colour 3 first, so a write that only set bits without clearing the old
  // ones would leave 3 everywhere.
  for (int x = 0; x < 4; ++x) a.SetPixel(8 + x, 7, 3);
  for (int x = 0; x < 4; ++x) a.SetPixel(8 + x, 7, colours[x]);
  // Row 7 is the fourth odd row, hence 3 * 80, and column 8 starts byte 2 of it.
  EXPECT_EQ(a.ReadByte(0x2000 + 3 * 80 + 2), 0x6C);  // 01 10 11 00
  for (int x = 0; x < 4; ++x) EXPECT_EQ(a.Pixel(8 + x, 7), colours[x]);
}

TEST(AdapterMemory, PointsOffTheScreenAreLeftOut) {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  // Each point is one step beyond an edge. Column 320 has to be refused by its own check: worked
  // out as an offset, it would be byte 80, the start of row 2.
  for (auto [x, y] : {std::pair{-1, 0}, {320, 0}, {0, -1}, {0, 200}}) a.SetPixel(x, y, 3);
  for (auto byte : a.Memory()) ASSERT_EQ(byte, 0);
  // Reading off the screen gives colour 0.
  EXPECT_EQ(a.Pixel(400, 5), 0);
}

TEST(AdapterRegisters, WritesReachOnlyTheirRegister) {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  EXPECT_EQ(a.ModeControl(), 0x2A);
  EXPECT_EQ(a.ColourSelect(), 0x30);
  a.Out(0x3D8, 0x0E);
  a.Out(0x3D9, 0x10);
  // Port 3DAh is neither of the two registers, so this write must leave both as the lines before
  // set them.
  a.Out(0x3DA, 0x55);
  EXPECT_EQ(a.ModeControl(), 0x0E);
  EXPECT_EQ(a.ColourSelect(), 0x10);
}

// Pixels of colours 0 to 3 side by side, shown with the given registers.
platform::Frame FourColours(std::uint8_t mode, std::uint8_t select) {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  for (int x = 0; x < 4; ++x) a.SetPixel(x, 0, x);
  // The registers are written after the mode set, which loads values of its own into both. The
  // pixels already in memory stay as they are; only the way they are shown changes.
  a.Out(0x3D8, mode);
  a.Out(0x3D9, select);
  return platform::RenderFrame(a);
}

TEST(AdapterRendering, PalettesForTheRegisterValues) {
  // In the mode value, bit 04h turns the colour burst off. In the select value, 20h picks palette
  // 1, 10h adds intensity and the low four bits are the background. With the burst off the palette
  // bit no longer matters: 0Eh with 00h still gives cyan, red and white.
  struct Case {
    std::uint8_t mode, select;
    std::uint32_t colours[4];
    const char* what;
  } cases[] = {
      {0x0E, 0x30, {0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF}, "colour burst off: cyan, red, white, intensified"},
      {0x0E, 0x00, {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}, "colour burst off without intensity"},
      {0x0A, 0x10, {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55}, "palette 0 intensified, black background"},
      {0x0A, 0x00, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}, "palette 0: green, red, brown"},
      {0x0A, 0x20, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}, "palette 1: cyan, magenta, white"},
      {0x0A, 0x31, {0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF}, "blue background"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Frame frame = FourColours(c.mode, c.select);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.At(x, 0), c.colours[x]) << "colour " << x;
    // Nothing was drawn here, so it shows the background.
    EXPECT_EQ(frame.At(100, 100), c.colours[0]);
  }
}

TEST(AdapterRendering, AllBitsSetShowsTheHighResolutionModeInTheForegroundColour) {
  // FFh selects 640 x 200 with one bit a pixel; its foreground is the low four
  // bits of the colour select, 0 after the mode set, so a loaded picture stays dark.
  platform::Frame dark = FourColours(0xFF, 0x30);
  EXPECT_EQ(dark.width, 640);
  for (auto pixel : dark.pixels) ASSERT_EQ(pixel, 0u);

  // The low four bits of 3Fh are 15, so the foreground is white.
  platform::Frame lit = FourColours(0xFF, 0x3F);  // colours 0,1,2,3 = bits 00 01 10 11
  std::uint32_t expected[8] = {0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(lit.At(x, 0), expected[x]) << "pixel " << x;
}

TEST(AdapterRendering, VideoDisabledOrTextModeShowsNothing) {
  // 02h selects graphics but lacks the video enable bit 08h; 29h has that bit but not the graphics
  // bit. The select value 3Fh would give white if anything were shown.
  for (std::uint8_t mode : {std::uint8_t{0x02}, std::uint8_t{0x29}}) {
    platform::Frame frame = FourColours(mode, 0x3F);
    for (auto pixel : frame.pixels) ASSERT_EQ(pixel, 0u) << "mode " << int(mode);
  }
}

}  // namespace
