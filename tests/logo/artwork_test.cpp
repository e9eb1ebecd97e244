// The title's own pictures, as the build draws them: round reels on a screen
// whose pixels are taller than wide, and a title that can be read whole when
// the animation ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "logo/artwork/font.h"
#include "platform/model/cga.h"
#include "platform/model/picture_file.h"
#include "tests/logo/title_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::ColourGraphicsAdapter;

fs::path BuiltPicture(const char* name) { return fs::path(RK_BINARY_DIR) / "drive-a" / name; }

ColourGraphicsAdapter Loaded(const char* name) {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  EXPECT_EQ(platform::LoadPictureFile(BuiltPicture(name), a), "") << name;
  return a;
}

// How far pixels of the colour reach on the row and the column through
// (cx, cy), looking no further than `reach` from it: {across, down}.
std::pair<int, int> ColourExtent(const ColourGraphicsAdapter& a, int cx, int cy, int colour, int reach) {
  int left = 320, right = -1, top = 200, bottom = -1;
  for (int d = -reach; d <= reach; ++d) {
    if (a.Pixel(cx + d, cy) == colour) left = std::min(left, cx + d), right = std::max(right, cx + d);
    if (a.Pixel(cx, cy + d) == colour) top = std::min(top, cy + d), bottom = std::max(bottom, cy + d);
  }
  return {right - left + 1, bottom - top + 1};
}

// 320 x 200 shown at 4:3: a pixel is 6/5 as tall as it is wide, so a reel that
// is round on the screen is 6/5 as many pixels across as down.
TEST(Artwork, ReelsAreRoundOnTheScreen) {
  struct Reel {
    const char* picture;
    int cx, cy;
  } reels[] = {
      {"data1.pic", 177, 119},  // the reel of piece 3
      {"logo.pic", 100, 70},
      {"logo.pic", 220, 70},
  };
  for (const auto& reel : reels) {
    auto [across, down] = ColourExtent(Loaded(reel.picture), reel.cx, reel.cy, 1, 50);  // the flange
    ASSERT_GT(down, 40) << reel.picture;
    EXPECT_NEAR(across, down * 6.0 / 5.0, 2.0) << reel.picture << " at " << reel.cx << "," << reel.cy;
  }
}

// Where the text stands whole in the adapter's memory, drawn by the title
// font at a scale of 1 across and sy down: its letters' pixels in one colour
// and the rest of its box in another. Nothing when it stands nowhere.
std::optional<std::pair<int, int>> FindText(const ColourGraphicsAdapter& screen, const std::string& text, int sy) {
  ColourGraphicsAdapter mask;
  mask.SetFourColourMode();
  artwork::DrawText(mask, 0, 0, text, 1, 1, sy);
  int width = artwork::TextWidth(text), height = 7 * sy;
  for (int y0 = 0; y0 + height <= 200; ++y0)
    for (int x0 = 0; x0 + width <= 320; ++x0) {
      int ink = -1, paper = -1;
      bool whole = true;
      for (int y = 0; y < height && whole; ++y)
        for (int x = 0; x < width && whole; ++x) {
          int& wanted = mask.Pixel(x, y) == 1 ? ink : paper;
          int pixel = screen.Pixel(x0 + x, y0 + y);
          if (wanted < 0) wanted = pixel;
          whole = pixel == wanted;
        }
      if (whole && ink != paper) return std::pair{x0, y0};
    }
  return std::nullopt;
}

// The rays, the pieces pasted later and the AND pastes leave the lettering
// alone: at the end of the animation it can be read whole.
TEST(Artwork, TheTitleCanBeReadWholeWhenTheAnimationEnds) {
  rktest::TitleRun run;
  rktest::WriteFile(run.drive_a / "DATA1.PIC", rktest::ReadFile(BuiltPicture("data1.pic")));
  ColourGraphicsAdapter second;
  second.SetFourColourMode();
  ASSERT_EQ(platform::LoadPicture(rktest::PatternPictureBytes(7), second), "");
  ColourGraphicsAdapter last;
  bool second_shown = false;
  run.display.watch = [&](const ColourGraphicsAdapter& a) {
    if (a.Memory() == second.Memory()) second_shown = true;
    if (!second_shown) last = a;
  };
  logo::TitleResult result = run.Play();
  ASSERT_TRUE(result.problems.empty());
  ASSERT_TRUE(second_shown);

  std::optional<std::pair<int, int>> the, keeper;
  for (int sy : {1, 2}) {
    if (!the) the = FindText(last, "THE", sy);
    if (!keeper) keeper = FindText(last, "REELKEEPER", sy);
  }
  ASSERT_TRUE(keeper) << "REELKEEPER cannot be read whole at the end of the animation";
  ASSERT_TRUE(the) << "THE cannot be read at the end of the animation";
  EXPECT_LT(the->second, keeper->second) << "THE stands above REELKEEPER";
}

}  // namespace
