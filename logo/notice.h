// The text notice for displays other than the colour graphics adapter.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

namespace logo {

// The column a notice text starts at: 40 - L / 2, halves rounded upward.
int NoticeColumn(std::string_view text);

// The notice's texts and their rows, for video mode 7 or a mode above 7.
std::vector<std::pair<int, std::string>> NoticeRows(int video_mode);

// Clears the text screen and explains, for video mode 7 or a mode above 7,
// that the graphics title needs a colour graphics adapter.
void ShowNotice(console::Console& con, int video_mode);

}  // namespace logo
