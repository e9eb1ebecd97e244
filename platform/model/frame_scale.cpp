// The whole-number scales at which a frame covers the size it is shown at, and
// the one-pass scaling that gives the picture of the whole-number repetition
// smoothed down to that size.
#include "platform/model/frame_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

int Covering(int have, int want) {
  if (have <= 0) return 1;
  return std::max(1, (want + have - 1) / have);
}

// a and b mixed per channel, b weighing w 256ths.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned w) {
  if (w == 0) return a;
  unsigned keep = 256 - w;
  std::uint32_t red_blue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  std::uint32_t green = (((a & 0xFF00u) * keep + (b & 0xFF00u) * w) >> 8) & 0xFF00u;
  return red_blue | green;
}

}  // namespace

WholeScales CoveringScales(int frame_width, int frame_height, int target_width, int target_height) {
  return {Covering(frame_width, target_width), Covering(frame_height, target_height)};
}

// The repeated axis has have * scale pixels; output pixel i samples it at its
// centre, as a linear filter does, between two repeated pixels that belong to
// one frame pixel (a copy) or to two (a mix).
std::vector<SharpScaler::Tap> SharpScaler::AxisTaps(int have, int want) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(want, 0)));
  if (have <= 0) return taps;
  int scale = Covering(have, want);
  int repeated = have * scale;
  for (int i = 0; i < want; ++i) {
    double u = (i + 0.5) * repeated / want - 0.5;
    u = std::clamp(u, 0.0, static_cast<double>(repeated - 1));
    int j = static_cast<int>(std::floor(u));
    int next = std::min(j + 1, repeated - 1);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = j / scale;
    t.second = next / scale;
    t.weight = t.first == t.second ? 0u : static_cast<unsigned>(std::lround((u - j) * 256));
    if (t.weight == 0) t.second = t.first;
  }
  return taps;
}

RowSpan SharpScaler::Scale(const Frame& frame, int width, int height) {
  if (frame.width <= 0 || frame.height <= 0 || width <= 0 || height <= 0) return {};
  bool whole = width != width_ || height != height_ || frame.width != last_.width || frame.height != last_.height;
  if (whole) {
    columns_ = AxisTaps(frame.width, width);
    rows_ = AxisTaps(frame.height, height);
    width_ = width, height_ = height;
    wide_.assign(static_cast<std::size_t>(frame.height) * static_cast<std::size_t>(width), 0);
    out_.assign(static_cast<std::size_t>(height) * static_cast<std::size_t>(width), 0);
  }
  auto w = static_cast<std::size_t>(width);
  auto fw = static_cast<std::size_t>(frame.width);
  std::vector<bool> changed(static_cast<std::size_t>(frame.height), whole);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * fw;
    if (!whole && std::memcmp(row, last_.pixels.data() + static_cast<std::size_t>(y) * fw, fw * 4) == 0) continue;
    changed[static_cast<std::size_t>(y)] = true;
    std::uint32_t* wide = wide_.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const Tap& t = columns_[x];
      wide[x] = Mix(row[t.first], row[t.second], t.weight);
    }
  }
  RowSpan span{height, 0};
  for (int i = 0; i < height; ++i) {
    const Tap& t = rows_[static_cast<std::size_t>(i)];
    if (!changed[static_cast<std::size_t>(t.first)] && !changed[static_cast<std::size_t>(t.second)]) continue;
    const std::uint32_t* a = wide_.data() + static_cast<std::size_t>(t.first) * w;
    const std::uint32_t* b = wide_.data() + static_cast<std::size_t>(t.second) * w;
    std::uint32_t* out = out_.data() + static_cast<std::size_t>(i) * w;
    if (t.weight == 0) {
      std::memcpy(out, a, w * 4);
    } else {
      for (std::size_t x = 0; x < w; ++x) out[x] = Mix(a[x], b[x], t.weight);
    }
    span.first = std::min(span.first, i);
    span.end = i + 1;
  }
  last_ = frame;
  if (span.Empty()) span = {};
  return span;
}

}  // namespace platform
