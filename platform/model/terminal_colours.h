// The sixteen PC text colours on a terminal: which terminal colour numbers,
// bold and reverse video show a cell attribute on terminals of each kind.
#pragma once

#include <cstdint>

namespace platform {

enum class ColourDepth {
  kMonochrome,  // no colours (or NO_COLOR): only reverse video
  kEight,       // eight colours: bright foregrounds in bold, bright backgrounds dark
  kSixteen,     // the sixteen ANSI colours
  k256,         // the 256-colour palette: the PC's own shades
};

// The depth for a terminal with this many colours; no_color is the user's NO_COLOR.
ColourDepth DepthFor(int colours, bool no_color);

// The ANSI colour number (0-15) of a PC colour (0-15): the PC counts blue
// before red, ANSI red before blue.
int AnsiIndex(int pc_colour);

// How one cell is shown. A colour of -1 is the terminal's own.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// Whose colours the screens are drawn in.
enum class ColourMode {
  kPlain,  // the screens set no colours of their own: white on black is the
           // terminal's own colours and black on white its reverse video, so
           // that a light or a dark terminal theme stays as it is
  kPc,     // the screens set their colours: the PC's, black as black
};

// The look of a cell attribute (foreground + 16 * background). A background
// above 7 is shown as its dark twin (grey as black, light red as red), as the
// PC's 80-column text mode shows it. On monochrome terminals black on white
// (0x70) is reverse video and everything else plain.
CellLook LookOf(std::uint8_t attr, ColourDepth depth, ColourMode mode = ColourMode::kPc);

// The look of the margin around the 80 x 25 area, in the border colour; the
// terminal's own in the plain mode.
CellLook BorderLook(int border, ColourDepth depth, ColourMode mode = ColourMode::kPc);

}  // namespace platform
