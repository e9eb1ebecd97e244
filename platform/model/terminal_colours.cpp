// The PC palette on 8-, 16- and 256-colour terminals.
#include "platform/model/terminal_colours.h"

#include <array>

namespace platform {
namespace {

// The nearest entries of the 256-colour palette to the PC's sixteen colours
// (the brown is the PC's dark yellow, the greys its two greys).
constexpr std::array<int, 16> k256Shades = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// The mask keeps the table index in range. At eight colours callers must pass 0 to 7, since 8 to
// 15 come back as bright numbers.
int TerminalColour(int pc_colour, ColourDepth depth) {
  pc_colour &= 15;
  if (depth == ColourDepth::k256) return k256Shades[static_cast<std::size_t>(pc_colour)];
  return AnsiIndex(pc_colour);
}

}  // namespace

ColourDepth DepthFor(int colours, bool no_color) {
  if (no_color || colours < 8) return ColourDepth::kMonochrome;
  if (colours < 16) return ColourDepth::kEight;
  if (colours < 256) return ColourDepth::kSixteen;
  return ColourDepth::k256;
}

// The table swaps the blue and red bits, and the bright bit is added back unchanged: 9 gives
// kLow[1] + 8 = 12.
int AnsiIndex(int pc_colour) {
  static constexpr std::array<int, 8> kLow = {0, 4, 2, 6, 1, 5, 3, 7};
  return kLow[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

CellLook LookOf(std::uint8_t attr, ColourDepth depth, ColourMode mode) {
  // Bit 7 of the attribute is dropped, so 0xF0 gives background 7 and counts as black on white
  // just like 0x70.
  int fg = attr & 15, bg = (attr >> 4) & 7;
  CellLook look;
  bool white_on_black = fg == 7 && bg == 0, black_on_white = fg == 0 && bg == 7;
  if (depth == ColourDepth::kMonochrome || (mode == ColourMode::kPlain && (white_on_black || black_on_white))) {
    look.reverse = black_on_white;
    return look;
  }
  // Brightness moves out of the colour number into bold: foreground 12 becomes ANSI 1 in bold.
  if (depth == ColourDepth::kEight) {
    look.foreground = AnsiIndex(fg & 7);
    look.bold = fg >= 8;
  } else {
    look.foreground = TerminalColour(fg, depth);
  }
  look.background = TerminalColour(bg, depth);
  return look;
}

CellLook BorderLook(int border, ColourDepth depth, ColourMode mode) {
  CellLook look;
  if (depth == ColourDepth::kMonochrome || mode == ColourMode::kPlain) return look;
  look.foreground = TerminalColour(7, depth);
  // Unlike a cell's background, the border stays bright at 16 and 256 colours; at eight, 12 is cut
  // to 4, which is ANSI 1.
  look.background = depth == ColourDepth::kEight ? AnsiIndex(border & 7) : TerminalColour(border, depth);
  return look;
}

}  // namespace platform
