// The graphics title on headless devices: every step seen through the screen
// memory, the registers, the tones and the clock.
#include "logo/title.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logo/logo.h"
#include "platform/model/cga_render.h"
#include "platform/model/picture_file.h"
#include "tests/logo/title_fixture.h"

namespace {

using platform::ColourGraphicsAdapter;
using rktest::TitleRun;

// Plays the whole graphics title on headless devices and judges it from outside. Tests that need a
// moment in the middle hang a watch function on the display, which runs at each refresh, and
// recognise the moment by a pixel, by the memory or by the number of tones so far. Sounds, elapsed
// time and problems are read after Play returns. Expected memory comes from the fixture's pattern
// pictures, put through Loaded into an adapter of their own. Checks inside a watch function run
// only if their moment is seen, so flags set there are asserted afterwards.
ColourGraphicsAdapter Loaded(const std::string& bytes) {
  ColourGraphicsAdapter a;
  EXPECT_EQ(platform::LoadPicture(bytes, a), "");
  return a;
}

TEST(Title, CutsTheFourPiecesFromTheFirstPictureAtTheirSizes) {
  TitleRun run;
  logo::TitleResult result = run.Play();
  // The sizes are written out here, apart from kPieceAreas, so that a wrong area fails instead of
  // agreeing with itself.
  struct Size {
    int width, height;
  } sizes[] = {{129, 153}, {117, 30}, {83, 83}, {66, 82}};
  for (int i = 0; i < 4; ++i) {
    const platform::Piece& piece = result.pieces[i];
    EXPECT_EQ(piece.width, sizes[i].width) << "piece " << i + 1;
    EXPECT_EQ(piece.height, sizes[i].height) << "piece " << i + 1;
    const auto& area = logo::kPieceAreas[i];
    for (int y = 0; y < piece.height; ++y)
      for (int x = 0; x < piece.width; ++x)
        ASSERT_EQ(piece.Pixel(x, y), rktest::FirstPictureColour(area.x1 + x, area.y1 + y)) << "piece " << i + 1;
  }
}

TEST(Title, TheFirstPictureIsNeverSeenAndTheRegistersChangeInTurn) {
  TitleRun run;
  bool first = true;
  std::vector<std::pair<int, int>> registers;
  run.display.watch = [&](const ColourGraphicsAdapter& a) {
    // At the first refresh the picture must already be in memory while the rendered frame is
    // wholly 0, which shows that the registers, not the memory, keep it dark.
    if (first) {
      first = false;
      EXPECT_EQ(a.Memory(), Loaded(rktest::FirstPictureBytes()).Memory()) << "the first picture is loaded";
      platform::Frame frame = platform::RenderFrame(a);
      for (auto pixel : frame.pixels) ASSERT_EQ(pixel, 0u) << "yet the screen stays dark";
    }
    std::pair<int, int> now{a.ModeControl(), a.ColourSelect()};
    // Only changes are recorded, so many refreshes shrink to the order of the register pairs: mode
    // control first, colour select second.
    if (registers.empty() || registers.back() != now) registers.push_back(now);
  };
  logo::TitleResult result = run.Play();
  EXPECT_TRUE(result.problems.empty());
  EXPECT_FALSE(result.window_closed);
  EXPECT_EQ(registers, (std::vector<std::pair<int, int>>{{0xFF, 0x30}, {0x0E, 0x30}, {0x0A, 0x10}}));
  EXPECT_EQ(run.adapter.Memory(), Loaded(rktest::PatternPictureBytes(13)).Memory()) << "ends on the logo picture";
}

TEST(Title, FillFrameRectanglesAndPiecesOnTheScreen) {
  TitleRun run;
  bool saw_fill = false, saw_frame = false, saw_rectangles = false;
  // Overwritten at each refresh until the second picture appears, so it ends up holding the last
  // screen before that picture.
  ColourGraphicsAdapter before_second_picture;
  auto second = Loaded(rktest::PatternPictureBytes(7)).Memory();
  bool second_loaded = false;
  run.display.watch = [&](const ColourGraphicsAdapter& a) {
    // Several pixels of the frame may be drawn between two refreshes, so the length of the top
    // edge seen so far is measured rather than assumed to be 1.
    if (!saw_fill && a.Pixel(15, 10) == 1) {  // the first pixel of the frame
      saw_fill = true;
      // The fill is whole; of the frame, only the start of its top edge.
      int drawn = 15;
      while (drawn <= 305 && a.Pixel(drawn, 10) == 1) ++drawn;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
          if (!(y == 10 && x >= 15 && x < drawn)) {
            ASSERT_EQ(a.Pixel(x, y), y == 0 ? 0 : 3) << x << "," << y;
          }
      EXPECT_LT(drawn, 305) << "the frame is seen as it is drawn";
    }
    // The frame is complete by the first rectangle's tone. A refresh has to fall while the count
    // is exactly 1, or saw_frame stays false and the test fails at the end.
    if (!saw_frame && run.headless.speaker.Tones() == 1) {
      saw_frame = true;
      for (int x = 15; x <= 305; ++x) EXPECT_TRUE(a.Pixel(x, 10) == 1 && a.Pixel(x, 177) == 1) << x;
      for (int y = 10; y <= 177; ++y) EXPECT_TRUE(a.Pixel(15, y) == 1 && a.Pixel(305, y) == 1) << y;
      // One pixel beyond each of four edge points must still be fill. A colour is at most 3, so
      // the sum reaches 12 only when all four are 3.
      EXPECT_EQ(a.Pixel(14, 10) + a.Pixel(306, 177) + a.Pixel(15, 9) + a.Pixel(15, 178), 4 * 3) << "outside the frame";
    }
    if (!saw_rectangles && run.headless.speaker.Tones() == 25) {
      saw_rectangles = true;
      // The points lie evenly about the centre (68, 106): at K = 25 they are 2 * 25 = 50 across
      // and 3 * 25 = 75 down from it, and at K = 24 they are 48 and 72, which gives (20, 34). The
      // older rectangle must still be there inside the newer one.
      EXPECT_EQ(a.Pixel(18, 31), 2);  // the outer rectangle at K = 25
      EXPECT_EQ(a.Pixel(118, 181), 2);
      EXPECT_EQ(a.Pixel(26, 40), 3);   // the inner one
      EXPECT_EQ(a.Pixel(20, 34), 2);   // the outer one at K = 24
      EXPECT_EQ(a.Pixel(68, 106), 3);  // the centre keeps the fill
    }
    if (!second_loaded) {
      if (a.Memory() == second)
        second_loaded = true;
      else
        before_second_picture = a;
    }
  };
  run.Play();
  ASSERT_TRUE(saw_fill && saw_frame && saw_rectangles && second_loaded);

  // After the rays and blinks: piece 1 by copy below piece 3 and the rays,
  // piece 3 by copy below the rays, piece 2 by AND on the fill right of them.
  const ColourGraphicsAdapter& a = before_second_picture;
  // The index counts from 0, so piece(0, ...) is the piece the comments call 1.
  auto piece = [](int i, int x, int y) {
    return rktest::FirstPictureColour(logo::kPieceAreas[i].x1 + x, logo::kPieceAreas[i].y1 + y);
  };
  // Piece 1 stands at (4, 30) and is 129 by 153, so it fills columns 4 to 132 and rows 30 to 182.
  // Rows before 113 are left out because piece 3, 83 high from row 30, covers part of them.
  for (int y = 113; y <= 182; ++y)
    for (int x = 4; x <= 132; ++x) ASSERT_EQ(a.Pixel(x, y), piece(0, x - 4, y - 30)) << x << "," << y;
  for (int y = 70; y <= 112; ++y)
    for (int x = 60; x <= 142; ++x) ASSERT_EQ(a.Pixel(x, y), piece(2, x - 60, y - 30)) << x << "," << y;
  // Piece 2 starts at column 120, but only columns from 188 on are compared, clear of the rays.
  // AND with the fill colour 3 leaves each piece colour as it is, so the piece's own pattern is
  // expected.
  for (int y = 27; y <= 56; ++y)
    for (int x = 188; x <= 236; ++x) {
      // Two pixels, at rows 36 and 39 of column 214, are expected in colour 1 over the piece's
      // pattern.
      int expected = (x == 214 && (y == 36 || y == 39)) ? 1 : piece(1, x - 120, y - 27);
      ASSERT_EQ(a.Pixel(x, y), expected) << x << "," << y;
    }
}

TEST(Title, TonesOfTheRectanglesAndTheRays) {
  TitleRun run;
  run.Play();
  const auto& sounds = run.headless.speaker.sounds;
  // 25 rectangles give a tone each and 50 rays steps give three each: 25 + 150 = 175.
  ASSERT_EQ(sounds.size(), 175u);
  EXPECT_EQ(run.headless.speaker.Beeps(), 0);
  for (int k = 1; k <= 25; ++k) {
    // Halves go upward: k = 1 gives 101.5 and so 102.
    int hertz = static_cast<int>(std::floor(100 + 1.5 * k + 0.5));
    EXPECT_EQ(sounds[static_cast<std::size_t>(k - 1)],
              (platform::headless::Sound{platform::headless::Sound::kTone, double(hertz), 1}))
        << k;
  }
  EXPECT_EQ(sounds[0].hertz, 102);
  // This case tells rounding up from rounding to even: 104.5 must give 105, not 104.
  EXPECT_EQ(sounds[2].hertz, 105);
  EXPECT_EQ(sounds[24].hertz, 138);
  // The ray tones follow straight after the rectangles, from 300 hertz at c = 0 to 400 at v = 50,
  // c = 2.
  std::size_t n = 25;
  for (int v = 1; v <= 50; ++v)
    for (int c = 0; c <= 2; ++c, ++n)
      EXPECT_EQ(sounds[n], (platform::headless::Sound{platform::headless::Sound::kTone, double(c * v + 300), 0.25}))
          << v << "," << c;
}

TEST(Title, AKeyEndsOnlyTheTwoWaitsEvenWhenTypedEarly) {
  std::chrono::microseconds elapsed[3];
  for (int keys = 0; keys < 3; ++keys) {
    TitleRun run;
    // The keys are typed before the title starts, so they lie ready long before the first wait.
    // None may be left over, and none may shorten anything but a wait.
    for (int k = 0; k < keys; ++k) run.headless.Type("x");
    run.Play();
    EXPECT_EQ(run.headless.keys.Remaining(), 0u);
    EXPECT_EQ(run.headless.speaker.Tones(), 175);
    elapsed[keys] = run.Elapsed();
  }
  // A key that is already there saves the full five seconds of its wait, and the second key does
  // the same for the other wait.
  EXPECT_EQ(elapsed[0] - elapsed[1], std::chrono::seconds(5));
  EXPECT_EQ(elapsed[1] - elapsed[2], std::chrono::seconds(5));
  EXPECT_GT(elapsed[2], std::chrono::seconds(15)) << "the rest of the title still plays";
}

TEST(Title, GoesOnWithoutAPictureThatCannotBeLoaded) {
  struct Case {
    const char* file;
    std::string bytes;
    bool ends_on_logo;
  } cases[] = {
      {"DATA1.PIC", "\x01junk", true},
      {"data2.pic", "", true},
      {"Logo.Pic", rktest::PatternPictureBytes(13).substr(0, 500), false},
  };
  for (const auto& c : cases) {
    TitleRun run;
    // Empty bytes stand for a file that is not there at all; the other cases leave a file that
    // cannot be loaded.
    if (c.bytes.empty())
      std::filesystem::remove(run.drive_a / c.file);
    else
      rktest::WriteFile(run.drive_a / c.file, c.bytes);
    logo::TitleResult result = run.Play();
    ASSERT_EQ(result.problems.size(), 1u) << c.file;
    // The file is named once, by its path.
    const std::string path = (run.drive_a / c.file).string();
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the path. The find from 1 on then rules out a second mention.
    EXPECT_EQ(result.problems[0].rfind(path, 0), 0u) << result.problems[0];
    EXPECT_EQ(result.problems[0].find(path, 1), std::string::npos) << result.problems[0];
    EXPECT_EQ(run.headless.speaker.Tones(), 175) << "the title plays on";
    // When the logo picture fails, the second picture, pattern 7, stays on the screen to the end.
    auto last = Loaded(rktest::PatternPictureBytes(c.ends_on_logo ? 13 : 7)).Memory();
    EXPECT_EQ(run.adapter.Memory(), last) << c.file;
  }
}

TEST(Title, PicturesComeFromDriveAOnly) {
  TitleRun run;
  // The pictures are moved into the current folder, where a lookup in the wrong place would find
  // them; all three must be reported as problems.
  for (const char* name : {"DATA1.PIC", "data2.pic", "Logo.Pic"})
    std::filesystem::rename(run.drive_a / name, run.current / name);
  EXPECT_EQ(run.Play().problems.size(), 3u);
}

TEST(GraphicsLogo, AClosedWindowEndsTheTitleAndTheMainMenuStillStarts) {
  TitleRun run;
  // Closed turns true once 200 refreshes are counted. The count must still be 200 at the end, so
  // no refresh may follow the closing.
  run.display.close_after = 200;
  bool released = false;
  try {
    // The callback has to run before the main menu is started, while the starter's list is still
    // empty.
    logo::GraphicsLogo(run.devices, run.headless.starter, [&](const logo::TitleResult& result) {
      released = true;
      EXPECT_TRUE(result.window_closed);
      EXPECT_TRUE(run.headless.starter.started.empty()) << "released before the start";
    });
    // The headless starter throws ProgramStarted when a program is started, so this line is
    // reached only if GraphicsLogo returns without starting one.
    FAIL() << "the main-menu program was not started";
  } catch (const platform::headless::ProgramStarted& started) {
    EXPECT_EQ(started.dos_name, "A:RK");
  }
  EXPECT_TRUE(released);
  EXPECT_LT(run.headless.speaker.Tones(), 175);
  EXPECT_EQ(run.display.refreshes, 200);
}

}  // namespace
