// The colour graphics adapter: 16 KB of screen memory at B800h:0000h in the
// adapter's interlaced layout, and its mode-control (3D8h) and colour-select
// (3D9h) registers. Pixels are read and written through the memory, so that
// loaded pictures, lines, single points and pasted pieces all meet in one place.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class ColourGraphicsAdapter {
 public:
  static constexpr std::uint16_t kSegment = 0xB800;
  static constexpr int kMemorySize = 0x4000;
  static constexpr int kOddBank = 0x2000;  // odd scan lines start here
  static constexpr int kBytesPerLine = 80;
  static constexpr int kWidth = 320;  // in the four-colour mode
  static constexpr int kHeight = 200;
  static constexpr std::uint16_t kModeControlPort = 0x3D8;
  static constexpr std::uint16_t kColourSelectPort = 0x3D9;

  // Mode-control register bits.
  static constexpr std::uint8_t kHighResText = 0x01;
  static constexpr std::uint8_t kGraphics = 0x02;
  static constexpr std::uint8_t kColourBurstOff = 0x04;
  static constexpr std::uint8_t kVideoEnable = 0x08;
  static constexpr std::uint8_t kHighResGraphics = 0x10;  // 640 x 200, one bit a pixel
  static constexpr std::uint8_t kBlink = 0x20;
  // Colour-select register bits.
  static constexpr std::uint8_t kColourMask = 0x0F;  // background (320) or foreground (640)
  static constexpr std::uint8_t kIntensity = 0x10;   // intensified palette colours
  static constexpr std::uint8_t kPaletteOne = 0x20;  // cyan, magenta, white

  // The byte offset of pixel (x, y) of the four-colour mode and the shift of its
  // two bits in that byte (the leftmost pixel of a byte is in the high bits).
  static int ByteOffset(int x, int y) { return (y & 1) * kOddBank + (y >> 1) * kBytesPerLine + (x >> 2); }
  static int BitShift(int x) { return 6 - 2 * (x & 3); }

  // Sets the four-colour 320 x 200 mode as the BIOS does: memory cleared,
  // mode control 2Ah (graphics, video on, blink), colour select 30h.
  void SetFourColourMode();

  // An OUT to one of the two registers; other ports are ignored.
  void Out(std::uint16_t port, std::uint8_t value);
  std::uint8_t ModeControl() const { return mode_control_; }
  std::uint8_t ColourSelect() const { return colour_select_; }

  // Colour 0-3 of a pixel of the four-colour mode; 0 outside the screen.
  int Pixel(int x, int y) const;
  // Sets a pixel to colour & 3; points outside the screen are ignored.
  void SetPixel(int x, int y, int colour);
  // Every byte 0 (CLS in graphics).
  void ClearMemory();

  const std::array<std::uint8_t, kMemorySize>& Memory() const { return memory_; }
  std::uint8_t ReadByte(int offset) const { return memory_[static_cast<std::size_t>(offset)]; }
  void WriteByte(int offset, std::uint8_t value);

  // Bumped by every change of memory or registers; a display redraws when it moved.
  std::uint64_t Version() const { return version_; }

 private:
  std::array<std::uint8_t, kMemorySize> memory_{};
  std::uint8_t mode_control_ = 0x2A;
  std::uint8_t colour_select_ = 0x30;
  std::uint64_t version_ = 0;
};

}  // namespace platform
