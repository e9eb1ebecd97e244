// The graphics title: the three pictures from drive A, the four pieces cut
// from the first one, the growing fill, the frame, the rectangles and rays with
// their tones, the blinks and the two waits that a key ends.
#pragma once

#include <string>
#include <vector>

#include "platform/model/cga.h"
#include "platform/model/cga_draw.h"
#include "platform/system/devices.h"
#include "platform/system/graphics_display.h"

namespace logo {

inline constexpr const char* kFirstPicture = "a:data1.pic";
inline constexpr const char* kSecondPicture = "a:data2.pic";
inline constexpr const char* kLogoPicture = "a:logo.pic";

struct TitleDevices {
  platform::ColourGraphicsAdapter& adapter;
  platform::GraphicsDisplay& display;
  platform::KeySource& keys;
  platform::Speaker& speaker;
  platform::Random& random;
  platform::Clock& clock;
  platform::Drive& drive;
};

// Where each piece is cut from the first picture: (x1, y1)-(x2, y2).
struct PieceArea {
  int x1, y1, x2, y2;
};
inline constexpr PieceArea kPieceAreas[4] = {
    {4, 30, 132, 182}, {145, 24, 261, 53}, {136, 78, 218, 160}, {235, 110, 300, 191}};

struct TitleResult {
  // A picture that could not be loaded: the title went on without it.
  std::vector<std::string> problems;
  bool window_closed = false;
  platform::Piece pieces[4];
};

// Plays the title from the switch to graphics to the end of the last wait.
// A closed window ends it early.
TitleResult PlayTitle(TitleDevices& d);

}  // namespace logo
