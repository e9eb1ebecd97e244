// Shows the adapter's memory as the monitor would, for the register values in
// force: the four-colour 320 mode with its palettes and background, the
// two-colour 640 mode, colour burst off, and video disabled.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/model/cga.h"

namespace platform {

// A picture of 0xRRGGBB pixels, row by row from the top.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The sixteen colours of the RGBI monitor (colour 6 is brown, not dark yellow).
std::uint32_t RgbiColour(int colour);

// The RGBI colour numbers of pixel colours 0 to 3 in the four-colour mode.
std::array<int, 4> FourColourPalette(std::uint8_t mode_control, std::uint8_t colour_select);

// The screen as shown: 320 x 200 in the four-colour mode, 640 x 200 in the
// two-colour mode; all black while video is disabled or in a text mode.
Frame RenderFrame(const ColourGraphicsAdapter& adapter);

}  // namespace platform
