// The colour graphics adapter's memory and registers.
#include "platform/model/cga.h"

namespace platform {
namespace {

// Keeps pixels packed four to a byte in the adapter's memory, along with its two registers. Pixel
// calls check their coordinates here first, while ReadByte and WriteByte index directly and need
// an offset inside the memory. Each method that alters state bumps the version, even when the
// value written is the same.
bool OnScreen(int x, int y) {
  return x >= 0 && x < ColourGraphicsAdapter::kWidth && y >= 0 && y < ColourGraphicsAdapter::kHeight;
}

}  // namespace

void ColourGraphicsAdapter::SetFourColourMode() {
  memory_.fill(0);
  mode_control_ = kGraphics | kVideoEnable | kBlink;
  colour_select_ = kIntensity | kPaletteOne;
  ++version_;
}

void ColourGraphicsAdapter::Out(std::uint16_t port, std::uint8_t value) {
  if (port == kModeControlPort) {
    mode_control_ = value;
  } else if (port == kColourSelectPort) {
    colour_select_ = value;
  } else {
    // Returns before the version moves, so other ports cause no redraw.
    return;
  }
  ++version_;
}

int ColourGraphicsAdapter::Pixel(int x, int y) const {
  if (!OnScreen(x, y)) return 0;
  return (ReadByte(ByteOffset(x, y)) >> BitShift(x)) & 3;
}

void ColourGraphicsAdapter::SetPixel(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  std::uint8_t& byte = memory_[static_cast<std::size_t>(ByteOffset(x, y))];
  int shift = BitShift(x);
  // Clears the pixel's two bits and leaves its three neighbours alone. For x = 5 the shift is 4,
  // so bits 4 and 5 change.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
  ++version_;
}

void ColourGraphicsAdapter::ClearMemory() {
  memory_.fill(0);
  ++version_;
}

void ColourGraphicsAdapter::WriteByte(int offset, std::uint8_t value) {
  memory_[static_cast<std::size_t>(offset)] = value;
  ++version_;
}

}  // namespace platform
