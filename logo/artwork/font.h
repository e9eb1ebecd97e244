// A 5 x 7 capital letter and digit font for the title artwork.
#pragma once

#include <string_view>

#include "platform/model/cga.h"

namespace artwork {

// Draws text with its top-left corner at (x, y); each font pixel becomes a
// block of sx by sy pixels; letters are one font pixel apart.
void DrawText(platform::ColourGraphicsAdapter& a, int x, int y, std::string_view text, int colour, int sx = 1,
              int sy = 1);

// The width in pixels DrawText takes for the text.
int TextWidth(std::string_view text, int sx = 1);

}  // namespace artwork
