// The monitor's view of the colour graphics adapter.
#include "platform/model/cga_render.h"

namespace platform {

using Cga = ColourGraphicsAdapter;

// Converts adapter memory and registers into RGB pixels. RenderFrame picks the frame size and
// decoding from the mode register, FourColourPalette maps pixel values to RGBI numbers, and
// RgbiColour, which uses just the low four bits, gives the final colour. Nothing is cached, so
// each call reflects the registers of that moment.
std::uint32_t RgbiColour(int colour) {
  static constexpr std::array<std::uint32_t, 16> colours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return colours[static_cast<std::size_t>(colour & 15)];
}

std::array<int, 4> FourColourPalette(std::uint8_t mode_control, std::uint8_t colour_select) {
  std::array<int, 4> palette{};
  palette[0] = colour_select & Cga::kColourMask;
  // Tested first, so with the burst off the palette bit has no effect.
  if (mode_control & Cga::kColourBurstOff) {
    palette[1] = 3, palette[2] = 4, palette[3] = 7;  // cyan, red, white
  } else if (colour_select & Cga::kPaletteOne) {
    palette[1] = 3, palette[2] = 5, palette[3] = 7;  // cyan, magenta, white
  } else {
    palette[1] = 2, palette[2] = 4, palette[3] = 6;  // green, red, brown
  }
  if (colour_select & Cga::kIntensity) {
    // Starts at 1 because the background takes its intensity from its own four bits. Select 30h
    // with the burst on turns 3, 5, 7 into 11, 13, 15.
    for (int i = 1; i < 4; ++i) palette[static_cast<std::size_t>(i)] += 8;
  }
  return palette;
}

Frame RenderFrame(const ColourGraphicsAdapter& adapter) {
  std::uint8_t mode = adapter.ModeControl();
  std::uint8_t select = adapter.ColourSelect();
  bool high_res = (mode & Cga::kHighResGraphics) != 0;
  Frame frame;
  frame.width = high_res ? 2 * Cga::kWidth : Cga::kWidth;
  frame.height = Cga::kHeight;
  frame.pixels.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
  // The frame is already sized and zeroed, so a disabled picture is black, and still 640 wide if
  // the high-resolution bit is set.
  if (!(mode & Cga::kVideoEnable) || !(mode & Cga::kGraphics)) return frame;

  for (int y = 0; y < frame.height; ++y) {
    std::uint32_t* row = &frame.pixels[static_cast<std::size_t>(y * frame.width)];
    if (high_res) {
      std::uint32_t on = RgbiColour(select & Cga::kColourMask);
      for (int x = 0; x < frame.width; ++x) {
        // Halving x lets the 320-mode offset serve here, eight pixels to a byte. For x = 13,
        // ByteOffset gets 6, which falls in byte 1 of the line, and the shift is 2.
        int bit = (adapter.ReadByte(Cga::ByteOffset(x / 2, y)) >> (7 - (x & 7))) & 1;
        row[x] = bit ? on : 0;
      }
    } else {
      std::array<int, 4> palette = FourColourPalette(mode, select);
      for (int x = 0; x < frame.width; ++x) row[x] = RgbiColour(palette[static_cast<std::size_t>(adapter.Pixel(x, y))]);
    }
  }
  return frame;
}

}  // namespace platform
