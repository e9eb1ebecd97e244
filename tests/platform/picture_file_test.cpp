// Picture files in the load-image layout: what loads, what is refused.
#include "platform/model/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/support/rig.h"

namespace {

using platform::ColourGraphicsAdapter;

// Builds the seven bytes before the pixels: FDh, then three 16-bit words, low byte first.
// Header(0xB800, 0, 0x4000) gives FD 00 B8 00 00 00 40.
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
  // The cast keeps the low eight bits: byte 0 is 3, byte 36 is 255, byte 37 wraps from 262 to 6.
  // As 7 is odd, 256 bytes in a row all differ, so data loaded at a shifted offset shows.
  for (int i = 0; i < ColourGraphicsAdapter::kMemorySize; ++i) a.WriteByte(i, static_cast<std::uint8_t>(i * 7 + 3));
  return a;
}

TEST(PictureFile, ABasicScreenSaveWithItsEndOfFileByteLoadsToTheSamePixels) {
  ColourGraphicsAdapter source = Patterned();
  std::string bytes = Header(0xB800, 0, 0x4000);
  bytes.append(reinterpret_cast<const char*>(source.Memory().data()), source.Memory().size());
  // One byte more than the header's length accounts for; the load must accept it and leave it out
  // of the screen.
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
  // The length word counts two bytes of pixels, and the offset 2000h is where they go in screen
  // memory, not a position in the file.
  std::string bytes = Header(0xB800, 0x2000, 2) + "\xFF\x40";
  ColourGraphicsAdapter screen;
  screen.SetFourColourMode();
  ASSERT_EQ(platform::LoadPicture(bytes, screen), "");
  // Two bits make a pixel, four pixels a byte: FFh is 3, 3, 3, 3 and 40h is 1, 0, 0, 0. So x = 4
  // is the first pixel of the second byte.
  EXPECT_EQ(screen.Pixel(0, 1), 3);  // odd line 1 starts at 2000h
  EXPECT_EQ(screen.Pixel(4, 1), 1);
  EXPECT_EQ(screen.Pixel(0, 0), 0);
}

TEST(PictureFile, RefusedFilesLeaveTheScreenAlone) {
  std::string full(0x4000, '\x55');
  // Each case breaks one rule. In the fourth the file holds all 200h bytes it promises, but 3F00h
  // + 200h is 4100h, which is 100h past the last allowed end, 4000h. Five bytes cannot hold the
  // seven-byte header.
  struct Case {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"\xFE" + Header(0xB800, 0, 0x4000).substr(1) + full, "first byte"},
      {Header(0xB800, 0, 0x4000).substr(0, 5), "too short"},
      {Header(0xB800, 0, 0x4000) + full.substr(0, 100), "ends before"},
      {Header(0xB800, 0x3F00, 0x0200) + full.substr(0, 0x200), "past the end of the screen memory"},
      {Header(0xB000, 0, 0x4000) + full, "segment B000h"},
      {Header(0x0000, 0x8000, 0x10) + full.substr(0, 0x10), "segment 0000h"},
  };
  for (const auto& c : cases) {
    // A fresh pattern for each case, so that bytes written before a refusal would show against it
    // and not carry over into the next case.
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

  // Twelve bytes are enough for a header, so it is the contents that are refused, not the length.
  rktest::WriteFile(folder / "bad.pic", "hello, world");
  message = platform::LoadPictureFile(folder / "bad.pic", screen);
  EXPECT_NE(message.find("bad.pic: it is not a picture file"), std::string::npos) << message;

  // The drive's folder comes from a setting: its escapes are shown in caret form.
  message = platform::LoadPictureFile(folder / "\x1b[2J" / "data9.pic", screen);
  EXPECT_NE(message.find("/^[[2J/data9.pic cannot be read"), std::string::npos) << message;
  EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
}

// A FIFO, a device, a huge file or a folder in a picture's place is refused at
// once, in plain words, without reading more than a picture can hold.
TEST(PictureFile, WhatIsNoPictureFileIsRefusedAtOnce) {
  rktest::TempFolder folder;
  // A valid picture of 4007h bytes. The oversized files begin with it, so their size alone can be
  // the reason for refusing them.
  std::string whole = Header(0xB800, 0, 0x4000) + std::string(0x4000, '\x55');
  ASSERT_EQ(::mkfifo((folder / "fifo.pic").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero.pic");
  std::filesystem::create_directories(folder / "folder.pic");
  rktest::WriteFile(folder / "huge.pic", whole);
  std::filesystem::resize_file(folder / "huge.pic", 3ull << 30);  // sparse: no room taken
  // Two bytes after the pixels, one more than the single trailing byte that saved.pic is allowed.
  rktest::WriteFile(folder / "long.pic", whole + "\x1A" + "x");
  rktest::WriteFile(folder / "saved.pic", whole + "\x1A");
  struct Case {
    const char* file;
    const char* says;  // after the path; "" when the picture loads
  } cases[] = {
      {"fifo.pic", " is not a regular file"},
      {"zero.pic", " is not a regular file"},
      {"folder.pic", " is a folder"},
      {"huge.pic", " is larger than any picture"},
      {"long.pic", " is larger than any picture"},
      {"saved.pic", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Run in a child with a time limit because opening a FIFO without a writer can block and
    // /dev/zero has no end; either would otherwise stop the whole test run.
    std::string said = rktest::RunInChild(std::chrono::seconds(5), [&] {
      ColourGraphicsAdapter screen = Patterned();
      auto before = screen.Memory();
      std::string message = platform::LoadPictureFile(folder / c.file, screen);
      bool unchanged = screen.Memory() == before;
      // An empty result means the picture loaded and changed the screen. A refusal gives its
      // message alone; the "|" endings mark a load that did nothing or a refusal that still wrote
      // to the screen, and fail the comparison below.
      return message + (message.empty() ? (unchanged ? "|not loaded" : "") : (unchanged ? "" : "|changed"));
    });
    EXPECT_EQ(said, *c.says ? (folder / c.file).string() + c.says : "");
  }
}

}  // namespace
