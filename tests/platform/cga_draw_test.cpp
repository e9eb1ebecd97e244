// Lines, boxes, and pieces pasted by the copy and AND rules.
#include "platform/model/cga_draw.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::ColourGraphicsAdapter;
using platform::PasteRule;
using Points = std::set<std::pair<int, int>>;

// A fresh adapter in four-colour mode with every pixel at colour 0, so whatever Lit finds later
// was put there by the test.
ColourGraphicsAdapter Blank() {
  ColourGraphicsAdapter a;
  a.SetFourColourMode();
  return a;
}

// Collects the visible pixels whose colour is not 0. A pixel drawn in colour 0 cannot be told from
// one never touched, so the tests for erasing count what is left.
Points Lit(const ColourGraphicsAdapter& a) {
  Points points;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (a.Pixel(x, y)) points.insert({x, y});
  return points;
}

TEST(DrawLine, CoversBothEndsOneRunPerStepInEitherDirection) {
  struct Case {
    int x1, y1, x2, y2;
    // The longer axis gives one pixel per step, both ends included: 138,50 to 88,30 spans 50
    // columns and 20 rows, so 50 + 1 = 51.
    std::size_t count;
  } cases[] = {
      {0, 100, 319, 100, 320}, {15, 10, 15, 177, 168}, {138, 50, 88, 30, 51},
      {138, 50, 187, 69, 50},  {5, 5, 5, 5, 1},        {10, 10, 13, 20, 11},
  };
  for (const auto& c : cases) {
    ColourGraphicsAdapter forward = Blank(), backward = Blank();
    platform::DrawLine(forward, c.x1, c.y1, c.x2, c.y2, 2);
    platform::DrawLine(backward, c.x2, c.y2, c.x1, c.y1, 2);
    Points lit = Lit(forward);
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    EXPECT_EQ(lit.size(), c.count);
    EXPECT_TRUE(lit.count({c.x1, c.y1}) && lit.count({c.x2, c.y2}));
    EXPECT_EQ(forward.Pixel(c.x1, c.y1), 2);
    // Swapping the ends must light the very same pixels, so rounding on a slanted line may not
    // depend on the direction of drawing.
    EXPECT_EQ(Lit(backward), lit);
  }
}

TEST(DrawLine, ColourZeroErasesAndOffScreenPartsAreClipped) {
  ColourGraphicsAdapter a = Blank();
  platform::DrawLine(a, 0, 5, 319, 5, 3);
  platform::DrawLine(a, 100, 5, 200, 5, 0);
  // The erasing line takes columns 100 to 200, both ends included: 320 - 101 = 219.
  EXPECT_EQ(Lit(a).size(), 219u);
  platform::DrawLine(a, 300, 150, 340, 150, 1);
  EXPECT_EQ(a.Pixel(319, 150), 1);
}

TEST(DrawBox, OutlinesBetweenCornersInAnyOrder) {
  ColourGraphicsAdapter a = Blank(), b = Blank();
  platform::DrawBox(a, 18, 31, 118, 181, 2);
  platform::DrawBox(b, 118, 181, 18, 31, 2);
  EXPECT_EQ(Lit(a), Lit(b));
  // Columns 18 to 118 are 101 pixels and rows 31 to 181 are 151. The corners belong to the
  // horizontal sides, which leaves 149 for each vertical one.
  EXPECT_EQ(Lit(a).size(), 2u * 101 + 2u * 149);
  EXPECT_EQ(a.Pixel(68, 106), 0);  // the inside is left alone
  EXPECT_EQ(a.Pixel(118, 100), 2);

  ColourGraphicsAdapter column = Blank();  // the second rectangle of the title at K = 4
  platform::DrawBox(column, 68, 103, 68, 109, 3);
  EXPECT_EQ(Lit(column), (Points{{68, 103}, {68, 104}, {68, 105}, {68, 106}, {68, 107}, {68, 108}, {68, 109}}));
}

TEST(Pieces, CutToTheirSizeAndPackedTwoBitsAPixel) {
  ColourGraphicsAdapter a = Blank();
  for (int y = 30; y <= 40; ++y)
    for (int x = 4; x <= 10; ++x) a.SetPixel(x, y, (x + y) % 4);
  // The corners come lower right first. The piece still starts at the upper left one, so its pixel
  // 0,0 is the screen's 4,30.
  platform::Piece piece = platform::CutPiece(a, 10, 40, 4, 30);
  EXPECT_EQ(piece.width, 7);
  EXPECT_EQ(piece.height, 11);
  // Seven pixels take 14 bits, rounded up to 2 whole bytes, and 11 rows of those make the 22 bytes
  // below.
  EXPECT_EQ(piece.BytesPerRow(), 2);
  EXPECT_EQ(piece.bytes.size(), 22u);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(piece.Pixel(x, y), (x + 4 + y + 30) % 4);
}

TEST(Pieces, CopyReplacesAndAndCombinesBits) {
  ColourGraphicsAdapter source = Blank();
  for (int x = 0; x < 4; ++x) source.SetPixel(x, 0, x);  // colours 0 1 2 3
  platform::Piece piece = platform::CutPiece(source, 0, 0, 3, 0);

  // The AND rule works on the two bits of each colour: on ground 2 (10), colour 1 (01) gives 0 and
  // colour 3 (11) gives 2.
  struct Case {
    int ground;
    PasteRule rule;
    int expected[4];
  } cases[] = {
      {3, PasteRule::kAnd, {0, 1, 2, 3}},  // on colour 3 the piece shows unchanged
      {2, PasteRule::kAnd, {0, 0, 2, 2}}, {1, PasteRule::kAnd, {0, 1, 0, 1}},
      {0, PasteRule::kAnd, {0, 0, 0, 0}}, {2, PasteRule::kCopy, {0, 1, 2, 3}},  // colour 0 of the piece erases too
  };
  for (const auto& c : cases) {
    ColourGraphicsAdapter screen = Blank();
    for (int x = 0; x < 10; ++x) screen.SetPixel(x, 9, c.ground);
    // Column 3 is the last pixel of a screen byte, so the piece is shifted and spread over two
    // bytes.
    platform::PastePiece(screen, piece, 3, 9, c.rule);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(screen.Pixel(3 + x, 9), c.expected[x]) << "ground " << c.ground << " x " << x;
    // Columns 2 and 7 share those two bytes with the piece, and must keep the ground colour under
    // both rules.
    EXPECT_EQ(screen.Pixel(2, 9), c.ground);
    EXPECT_EQ(screen.Pixel(7, 9), c.ground);
  }
}

}  // namespace
