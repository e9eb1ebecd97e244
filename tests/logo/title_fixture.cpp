// The headless title run.
#include "tests/logo/title_fixture.h"

#include "platform/model/picture_file.h"

namespace rktest {

// The area's index is added before the remainder is taken, so the same point would get another
// colour in the next area: x + 2y = 10 gives 2 with i = 0 and 3 with i = 1. A piece cut from the
// wrong area therefore shows.
int FirstPictureColour(int x, int y) {
  for (int i = 0; i < 4; ++i) {
    const auto& a = logo::kPieceAreas[i];
    if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) return (x + 2 * y + i) % 3 + 1;
  }
  return 0;
}

std::string FirstPictureBytes() {
  platform::ColourGraphicsAdapter a;
  a.SetFourColourMode();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) a.SetPixel(x, y, FirstPictureColour(x, y));
  return platform::PictureFileBytes(a);
}

// The cast keeps the low eight bits: with seed 7, byte 36 is 259 - 256 = 3.
std::string PatternPictureBytes(int seed) {
  platform::ColourGraphicsAdapter a;
  for (int i = 0; i < platform::ColourGraphicsAdapter::kMemorySize; ++i)
    a.WriteByte(i, static_cast<std::uint8_t>(i * seed + seed));
  return platform::PictureFileBytes(a);
}

// devices is declared last in TitleRun, so the members it is built from already exist here.
TitleRun::TitleRun()
    : headless(current.path()), devices{adapter,         display,        headless.keys, headless.speaker,
                                        headless.random, headless.clock, headless.drive} {
  headless.drive.SetDriveAFolder(drive_a.path());
  // The mixed case of the three names makes the run depend on a lookup that ignores case.
  WriteFile(drive_a / "DATA1.PIC", FirstPictureBytes());
  WriteFile(drive_a / "data2.pic", PatternPictureBytes(7));
  WriteFile(drive_a / "Logo.Pic", PatternPictureBytes(13));
}

}  // namespace rktest
