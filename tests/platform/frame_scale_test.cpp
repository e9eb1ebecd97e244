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

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

platform::Frame Black(int width, int height) {
  return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0)};
}

// How much of a one-pixel line at each position reaches the picture (in
// 256ths of a full shown pixel), and how many shown pixels show it whole.
struct LineWeight {
  long total = 0;
  int whole = 0;
};

LineWeight WeightOf(int position, const std::vector<platform::SharpScaler::Tap>& taps) {
  LineWeight w;
  for (const auto& t : taps) {
    long here = (t.first == position ? 256 - long(t.weight) : 0) + (t.second == position ? long(t.weight) : 0);
    if (t.first == position && t.second == position) here = 256;
    w.total += here;
    w.whole += here == 256;
  }
  return w;
}

// One-pixel lines are as thick at every position and sharp: each covers its
// whole-number block but for at most one mixed shown pixel at either edge.
TEST(SharpScaler, OnePixelLinesAreEquallyThickAndSharpAtEveryPosition) {
  struct Case {
    int have, want;
  } cases[] = {{200, 720}, {320, 960}, {200, 600}, {320, 800}, {200, 1080}, {320, 1440}, {200, 525}, {200, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.have) + " to " + std::to_string(c.want));
    auto taps = platform::SharpScaler::AxisTaps(c.have, c.want);
    int scale = platform::CoveringScales(c.have, 1, c.want, 1).x;
    double ideal = 256.0 * c.want / c.have;
    for (int p = 0; p < c.have; ++p) {
      LineWeight w = WeightOf(p, taps);
      EXPECT_NEAR(static_cast<double>(w.total), ideal, 0.2 * ideal) << "line " << p;
      EXPECT_GE(w.whole, std::max(1, int(ideal / 256) - 1)) << "line " << p;
      EXPECT_LE(w.whole, scale) << "line " << p;
    }
  }
}

// After a change only the rows it touches are scaled again, and the picture is
// the one a fresh scale of the new frame gives.
TEST(SharpScaler, ScalesOnlyTheRowsThatChangedToTheSamePicture) {
  platform::Frame frame = Black(320, 200);
  for (int x = 0; x < 320; ++x) frame.pixels[static_cast<std::size_t>(50 * 320 + x)] = kWhite;
  platform::SharpScaler scaler;
  platform::RowSpan all = scaler.Scale(frame, 960, 720);
  EXPECT_EQ(all.first, 0);
  EXPECT_EQ(all.end, 720);
  EXPECT_TRUE(scaler.Scale(frame, 960, 720).Empty()) << "nothing changed";

  frame.pixels[static_cast<std::size_t>(120 * 320 + 7)] = 0x00AA00;
  platform::RowSpan span = scaler.Scale(frame, 960, 720);
  EXPECT_GE(span.first, 120 * 720 / 200 - 2);
  EXPECT_LE(span.end, 121 * 720 / 200 + 2);
  platform::SharpScaler fresh;
  fresh.Scale(frame, 960, 720);
  EXPECT_EQ(scaler.Pixels(), fresh.Pixels());

  platform::RowSpan resized = scaler.Scale(frame, 800, 600);
  EXPECT_EQ(resized.end - resized.first, 600) << "a new size is scaled whole";
  EXPECT_EQ(scaler.Pixels().size(), 800u * 600u);
  EXPECT_EQ(scaler.Pixels()[static_cast<std::size_t>(300 * 800 + 400)], 0u);
  EXPECT_EQ(scaler.Pixels()[static_cast<std::size_t>(50 * 3 * 800 + 400)], kWhite) << "the line's first whole row";
}

}  // namespace
