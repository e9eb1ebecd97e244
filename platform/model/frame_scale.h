// Scaling the title's picture for a window: first every pixel repeated a whole
// number of times, then a smooth correction down to the size shown, so that
// one-pixel lines come out equally thick on every row.
#pragma once

namespace platform {

struct WholeScales {
  int x = 1;
  int y = 1;
  bool operator==(const WholeScales&) const = default;
};

// The smallest whole-number scales at which a frame of frame_width x
// frame_height covers target_width x target_height (at least 1 each).
WholeScales CoveringScales(int frame_width, int frame_height, int target_width, int target_height);

}  // namespace platform
