// The notice on monochrome and enhanced adapters.
#include "logo/notice.h"

#include "platform/settings/video_mode.h"

namespace logo {
namespace {

// Turns a video mode into a list of rows and texts, clears the screen once and prints each text
// centred on its row; a mode below the monochrome one gets just the row 13 line.
void ShowAt(console::Console& con, int row, std::string_view text) {
  con.Locate(row, NoticeColumn(text));
  con.PrintLine(text);
}

}  // namespace

int NoticeColumn(std::string_view text) {
  int length = static_cast<int>(text.size());
  // A text of 43 characters gives (81 - 43) / 2 = 19, from 18.5; from 80 characters on the result
  // is below 1 and is raised to column 1.
  int column = (81 - length) / 2;  // floor(40 - L/2 + 1/2)
  return column < 1 ? 1 : column;
}

std::vector<std::pair<int, std::string>> NoticeRows(int video_mode) {
  std::vector<std::pair<int, std::string>> rows;
  if (video_mode == platform::kMonochromeMode) {
    rows.emplace_back(11, "You are using a Monochrome Display Adapter!");
  } else if (video_mode > platform::kMonochromeMode) {
    rows.emplace_back(11, "You are using an Enhanced Graphics Adapter!");
  }
  rows.emplace_back(13, "The Graphics logo can only run in a Color Graphics Adapter");
  return rows;
}

void ShowNotice(console::Console& con, int video_mode) {
  con.Cls();
  for (const auto& [row, text] : NoticeRows(video_mode)) ShowAt(con, row, text);
}

}  // namespace logo
