// Screenshots: a PNG that an independent inflater reads back pixel for pixel.
#include "platform/model/png_file.h"

#include <gtest/gtest.h>

#include "platform/model/cga.h"
#include "tests/support/media.h"
#include "tests/support/rig.h"

namespace {

TEST(Png, ChecksumsMatchTheirKnownValues) {
  EXPECT_EQ(platform::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(platform::Adler32("Wikipedia"), 0x11E60398u);
  // The low sum starts at 1, so no bytes at all give 1.
  EXPECT_EQ(platform::Adler32(""), 1u);
}

TEST(Png, TheScreenReadsBackPixelForPixel) {
  platform::ColourGraphicsAdapter a;
  a.SetFourColourMode();
  // Bands of 7 columns put colour edges inside the bytes of four pixels as well as between them.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) a.SetPixel(x, y, (x / 7 + y / 5) % 4);
  a.Out(0x3D8, 0x0A);
  a.Out(0x3D9, 0x10);
  // A row is a filter byte and 320 pixels of three bytes, 961 in all, and 200 rows make 192200. A
  // stored block holds at most 65535, so at least three are needed.
  platform::Frame frame = platform::RenderFrame(a);  // 192200 bytes of rows: several stored blocks

  rktest::TempFolder folder;
  ASSERT_EQ(platform::WritePngFile(folder / "shot.png", frame), "");
  platform::Frame back = rktest::ReadPng(rktest::ReadFile(folder / "shot.png"));
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 200);
  EXPECT_EQ(back.pixels, frame.pixels);
}

TEST(Png, AnUnwritablePathIsReported) {
  rktest::TempFolder folder;
  platform::Frame frame{1, 1, {0}};
  // The folder is not made beforehand, so the file cannot be created.
  std::string problem = platform::WritePngFile(folder / "missing" / "shot.png", frame);
  EXPECT_NE(problem.find("shot.png"), std::string::npos) << problem;
}

}  // namespace
