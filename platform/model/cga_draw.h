// Drawing in the four-colour mode: lines, box outlines, and rectangular pieces
// cut from the screen and pasted back by the copy or the AND rule. Everything
// goes through the adapter's memory; points off the screen are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/model/cga.h"

namespace platform {

// A line from (x1, y1) to (x2, y2), both ends included; the same pixels in
// either direction.
void DrawLine(ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2, int colour);

// The outline of the rectangle between two corners given in any order.
void DrawBox(ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2, int colour);

// A rectangle of pixels as the graphics mode stores them: two bits a pixel,
// leftmost pixel in the high bits, each row starting on a new byte.
struct Piece {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
  int BytesPerRow() const { return (2 * width + 7) / 8; }
  int Pixel(int x, int y) const;
};

// The pixels between two corners (any order), both included.
Piece CutPiece(const ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2);

enum class PasteRule {
  kCopy,  // the piece's pixel replaces the screen's
  kAnd,   // screen and piece bits are combined by AND
};

// The piece with its top-left corner at (x, y).
void PastePiece(ColourGraphicsAdapter& adapter, const Piece& piece, int x, int y, PasteRule rule);

}  // namespace platform
