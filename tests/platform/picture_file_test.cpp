// Picture files in the load-image layout: what loads, what is refused.
#include "platform/model/picture_file.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

using platform::ColourGraphicsAdapter;

std::string Header(int segment, int offset, int length) {
  std::string h(1, '\xFD');
  for (int word : {segment, offset, length}) {
    h += static_cast<char>(word & 0xFF);
    h += static_cast<char>(word >> 8);
  }
  return h;
}

// A screen with a pattern in every byte.
ColourGraphicsAdapter Patterned() {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  for (int i = 0; i < ColourGraphicsAdapter::kMemorySize; ++i) a.WriteByte(i, static_cast<std::uint8_t>(i * 7 + 3));
  return a;
}

TEST(PictureFile, ABasicScreenSaveWithItsEndOfFileByteLoadsToTheSamePixels) {
  ColourGraphicsAdapter source = Patterned();
  std::string bytes = Header(0xB800, 0, 0x4000);
  bytes.append(reinterpret_cast<const char*>(source.Memory().data()), source.Memory().size());
  bytes += '\x1A';
  ColourGraphicsAdapter screen;
  screen.SetFourColourMode();
  EXPECT_EQ(platform::LoadPicture(bytes, screen), "");
  EXPECT_EQ(screen.Memory(), source.Memory());
  EXPECT_EQ(screen.Pixel(17, 33), source.Pixel(17, 33));
  // Our own files are the same layout, without the trailing byte.
  EXPECT_EQ(platform::PictureFileBytes(source), bytes.substr(0, bytes.size() - 1));
}

TEST(PictureFile, APartialImageLandsAtItsOffset) {
  std::string bytes = Header(0xB800, 0x2000, 2) + "\xFF\x40";
  ColourGraphicsAdapter screen;
  screen.SetFourColourMode();
  ASSERT_EQ(platform::LoadPicture(bytes, screen), "");
  EXPECT_EQ(screen.Pixel(0, 1), 3);   // odd line 1 starts at 2000h
  EXPECT_EQ(screen.Pixel(4, 1), 1);
  EXPECT_EQ(screen.Pixel(0, 0), 0);
}

TEST(PictureFile, RefusedFilesLeaveTheScreenAlone) {
  std::string full(0x4000, '\x55');
  struct Case { std::string bytes; std::string why; } cases[] = {
      {"\xFE" + Header(0xB800, 0, 0x4000).substr(1) + full, "first byte"},
      {Header(0xB800, 0, 0x4000).substr(0, 5), "too short"},
      {Header(0xB800, 0, 0x4000) + full.substr(0, 100), "ends before"},
      {Header(0xB800, 0x3F00, 0x0200) + full.substr(0, 0x200), "past the end of the screen memory"},
      {Header(0xB000, 0, 0x4000) + full, "segment B000h"},
      {Header(0x0000, 0x8000, 0x10) + full.substr(0, 0x10), "segment 0000h"},
  };
  for (const auto& c : cases) {
    ColourGraphicsAdapter screen = Patterned();
    auto before = screen.Memory();
    std::string message = platform::LoadPicture(c.bytes, screen);
    EXPECT_NE(message.find(c.why), std::string::npos) << "message: " << message;
    EXPECT_EQ(screen.Memory(), before) << c.why;
  }
}

TEST(PictureFile, AMissingFileIsNamed) {
  rktest::TempFolder folder;
  ColourGraphicsAdapter screen;
  std::string message = platform::LoadPictureFile(folder / "data9.pic", screen);
  EXPECT_NE(message.find("data9.pic"), std::string::npos) << message;

  rktest::WriteFile(folder / "bad.pic", "hello, world");
  message = platform::LoadPictureFile(folder / "bad.pic", screen);
  EXPECT_NE(message.find("bad.pic: it is not a picture file"), std::string::npos) << message;
}

}  // namespace
