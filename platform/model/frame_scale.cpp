// The whole-number scales at which a frame covers the size it is shown at.
#include "platform/model/frame_scale.h"

#include <algorithm>

namespace platform {
namespace {

int Covering(int have, int want) {
  if (have <= 0) return 1;
  return std::max(1, (want + have - 1) / have);
}

}  // namespace

WholeScales CoveringScales(int frame_width, int frame_height, int target_width, int target_height) {
  return {Covering(frame_width, target_width), Covering(frame_height, target_height)};
}

}  // namespace platform
