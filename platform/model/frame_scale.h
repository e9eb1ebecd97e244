// Scaling the title's picture for a window. The picture is shown as if every
// pixel were first repeated a whole number of times to cover the size shown
// and the result then smoothed down to it, so that one-pixel lines come out
// equally thick on every row; SharpScaler does both in one pass.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/model/cga_render.h"

namespace platform {

struct WholeScales {
  int x = 1;
  int y = 1;
  bool operator==(const WholeScales&) const = default;
};

// The smallest whole-number scales at which a frame of frame_width x
// frame_height covers target_width x target_height (at least 1 each).
WholeScales CoveringScales(int frame_width, int frame_height, int target_width, int target_height);

// Output rows [first, end) of a scaled picture.
struct RowSpan {
  int first = 0;
  int end = 0;
  bool Empty() const { return end <= first; }
};

// Each shown pixel is a mix of at most two neighbouring frame pixels across
// and two down: pixels inside one frame pixel's whole-number block copy it,
// only those on the edge of two blocks are mixed. The scaler keeps the last
// frame and recomputes only the rows that changed since.
class SharpScaler {
 public:
  // Scales `frame` to width x height and returns the rows of the result that
  // changed since the last call (all of them when either size changed).
  RowSpan Scale(const Frame& frame, int width, int height);
  // The scaled picture, width x height, row by row.
  const std::vector<std::uint32_t>& Pixels() const { return out_; }

  // Output pixel i of an axis mixes frame pixels first and second, second
  // weighing `weight` 256ths.
  struct Tap {
    int first = 0;
    int second = 0;
    unsigned weight = 0;
  };
  // The taps of an axis of `have` frame pixels shown as `want`.
  static std::vector<Tap> AxisTaps(int have, int want);

 private:
  std::vector<Tap> columns_, rows_;
  Frame last_;
  std::vector<std::uint32_t> wide_;  // each frame row scaled across
  std::vector<std::uint32_t> out_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
