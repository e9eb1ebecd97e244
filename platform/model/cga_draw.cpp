// Lines, boxes and pieces on the four-colour screen.
#include "platform/model/cga_draw.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

// Draws lines and boxes, and copies rectangles between the screen and packed pieces, using the
// adapter's pixel calls throughout. Those calls do the clipping: off-screen points read as 0 and
// are not written. A piece uses the same bit order as the screen but has no interlace, its rows
// following one another.
void DrawLine(ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2, int colour) {
  // Always from the left end, so that a line drawn again backwards (to erase
  // it) covers the same pixels.
  if (x1 > x2 || (x1 == x2 && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  // In a vertical line sx is -1 but goes unused, because twice stays below dy.
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    adapter.SetPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    // Both tests use this one value, so a step can move x, y or both. From (0,0) to (3,1) the
    // error starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void DrawBox(ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2, int colour) {
  DrawLine(adapter, x1, y1, x2, y1, colour);
  DrawLine(adapter, x1, y2, x2, y2, colour);
  DrawLine(adapter, x1, y1, x1, y2, colour);
  DrawLine(adapter, x2, y1, x2, y2, colour);
}

int Piece::Pixel(int x, int y) const {
  std::uint8_t byte = bytes[static_cast<std::size_t>(y * BytesPerRow() + x / 4)];
  return (byte >> ColourGraphicsAdapter::BitShift(x)) & 3;
}

Piece CutPiece(const ColourGraphicsAdapter& adapter, int x1, int y1, int x2, int y2) {
  int left = std::min(x1, x2), top = std::min(y1, y2);
  Piece piece;
  piece.width = std::abs(x2 - x1) + 1;
  piece.height = std::abs(y2 - y1) + 1;
  // The zero fill matters because pixels are ORed in below. A width of 5 needs 10 bits, so 2 bytes
  // a row.
  piece.bytes.assign(static_cast<std::size_t>(piece.BytesPerRow() * piece.height), 0);
  for (int y = 0; y < piece.height; ++y) {
    for (int x = 0; x < piece.width; ++x) {
      auto& byte = piece.bytes[static_cast<std::size_t>(y * piece.BytesPerRow() + x / 4)];
      byte = static_cast<std::uint8_t>(byte | (adapter.Pixel(left + x, top + y) << ColourGraphicsAdapter::BitShift(x)));
    }
  }
  return piece;
}

void PastePiece(ColourGraphicsAdapter& adapter, const Piece& piece, int x, int y, PasteRule rule) {
  for (int row = 0; row < piece.height; ++row) {
    for (int column = 0; column < piece.width; ++column) {
      int colour = piece.Pixel(column, row);
      // Piece colour 3 keeps the screen's pixel and 0 blanks it to colour 0.
      if (rule == PasteRule::kAnd) colour &= adapter.Pixel(x + column, y + row);
      adapter.SetPixel(x + column, y + row, colour);
    }
  }
}

}  // namespace platform
