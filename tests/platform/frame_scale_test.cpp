// The whole-number scales of the title's frames before the window's smooth
// correction.
#include "platform/model/frame_scale.h"

#include <gtest/gtest.h>

namespace {

using platform::WholeScales;

TEST(CoveringScales, TheSmallestWholeScalesThatCoverTheTarget) {
  struct Case {
    int fw, fh, tw, th;
    WholeScales scales;
  } cases[] = {
      {320, 200, 960, 720, {3, 4}},                                 // 3.6 rows a pixel: 4, then corrected down
      {320, 200, 640, 480, {2, 3}},                                 // 2.4
      {320, 200, 1280, 960, {4, 5}},                                // 4.8
      {320, 200, 320, 240, {1, 2}},  {640, 200, 960, 720, {2, 4}},  // the two-colour mode is twice as wide
      {320, 200, 100, 75, {1, 1}},                                  // a small window: never below 1
      {320, 200, 0, 0, {1, 1}},      {0, 0, 960, 720, {1, 1}},
  };
  for (const auto& c : cases) {
    WholeScales got = platform::CoveringScales(c.fw, c.fh, c.tw, c.th);
    EXPECT_EQ(got, c.scales) << c.fw << "x" << c.fh << " to " << c.tw << "x" << c.th;
  }
}

}  // namespace
