// The glyphs of the artwork font: seven rows of five columns split by '|', '#' set.
#include "font.h"

#include <map>

namespace artwork {
namespace {

// Paints text into the adapter's pixels from a table of glyph strings. DrawText looks up each
// character, enlarges its set points into blocks and steps to the next cell, while TextWidth works
// out the same extent without drawing, so that a caller can centre a text first. Both count six
// font columns a character, and the two must change together.
const std::map<char, const char*>& Glyphs() {
  // Built once, on the first call, and shared by all later ones.
  static const std::map<char, const char*> glyphs = {
      {'A', " ### |#   #|#   #|#####|#   #|#   #|#   #"}, {'B', "#### |#   #|#   #|#### |#   #|#   #|#### "},
      {'C', " ### |#   #|#    |#    |#    |#   #| ### "}, {'D', "#### |#   #|#   #|#   #|#   #|#   #|#### "},
      {'E', "#####|#    |#    |#### |#    |#    |#####"}, {'F', "#####|#    |#    |#### |#    |#    |#    "},
      {'G', " ### |#   #|#    |# ###|#   #|#   #| ####"}, {'H', "#   #|#   #|#   #|#####|#   #|#   #|#   #"},
      {'I', " ### |  #  |  #  |  #  |  #  |  #  | ### "}, {'J', "  ###|   # |   # |   # |   # |#  # | ##  "},
      {'K', "#   #|#  # |# #  |##   |# #  |#  # |#   #"}, {'L', "#    |#    |#    |#    |#    |#    |#####"},
      {'M', "#   #|## ##|# # #|#   #|#   #|#   #|#   #"}, {'N', "#   #|##  #|# # #|#  ##|#   #|#   #|#   #"},
      {'O', " ### |#   #|#   #|#   #|#   #|#   #| ### "}, {'P', "#### |#   #|#   #|#### |#    |#    |#    "},
      {'Q', " ### |#   #|#   #|#   #|# # #|#  # | ## #"}, {'R', "#### |#   #|#   #|#### |# #  |#  # |#   #"},
      {'S', " ####|#    |#    | ### |    #|    #|#### "}, {'T', "#####|  #  |  #  |  #  |  #  |  #  |  #  "},
      {'U', "#   #|#   #|#   #|#   #|#   #|#   #| ### "}, {'V', "#   #|#   #|#   #|#   #|#   #| # # |  #  "},
      {'W', "#   #|#   #|#   #|#   #|# # #|# # #| # # "}, {'X', "#   #|#   #| # # |  #  | # # |#   #|#   #"},
      {'Y', "#   #|#   #| # # |  #  |  #  |  #  |  #  "}, {'Z', "#####|    #|   # |  #  | #   |#    |#####"},
      {'0', " ### |#   #|#  ##|# # #|##  #|#   #| ### "}, {'1', "  #  | ##  |  #  |  #  |  #  |  #  | ### "},
      {'2', " ### |#   #|    #|  ## | #   |#    |#####"}, {'3', " ### |#   #|    #|  ## |    #|#   #| ### "},
      {'4', "   # |  ## | # # |#  # |#####|   # |   # "}, {'5', "#####|#    |#### |    #|    #|#   #| ### "},
      {'6', " ### |#    |#    |#### |#   #|#   #| ### "}, {'7', "#####|    #|   # |  #  |  #  |  #  |  #  "},
      {'8', " ### |#   #|#   #| ### |#   #|#   #| ### "}, {'9', " ### |#   #|#   #| ####|    #|    #| ### "},
      {'-', "     |     |     | ### |     |     |     "}, {'.', "     |     |     |     |     |     |  #  "},
      {'!', "  #  |  #  |  #  |  #  |  #  |     |  #  "}, {':', "     |  #  |     |     |  #  |     |     "},
  };
  return glyphs;
}

}  // namespace

void DrawText(platform::ColourGraphicsAdapter& a, int x, int y, std::string_view text, int colour, int sx, int sy) {
  for (char c : text) {
    auto it = Glyphs().find(c);
    if (it != Glyphs().end()) {
      std::string_view rows = it->second;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // Blanks and the '|' separators are skipped, so the background shows through between the
        // strokes.
        if (rows[i] != '#') continue;
        // A row takes six places in the string, five columns and its separator, so the remainder
        // is the column and the quotient the row. Index 10 gives column 4, row 1. A glyph whose
        // rows were not five wide would come out skewed.
        int gx = static_cast<int>(i % 6), gy = static_cast<int>(i / 6);
        // With sx 2 and sy 3, the point at column 4, row 1 fills x + 8 to x + 9 and y + 3 to y +
        // 5.
        for (int dy = 0; dy < sy; ++dy)
          for (int dx = 0; dx < sx; ++dx) a.SetPixel(x + gx * sx + dx, y + gy * sy + dy, colour);
      }
    }
    // This stands outside the lookup, so a character without a glyph, such as a space or a small
    // letter, draws nothing but still takes up its cell.
    x += 6 * sx;
  }
}

// The gap after the last letter is not counted: "THE" is 3 * 6 - 1 = 17 pixels wide at sx 1 and 34
// at sx 2. An empty text would otherwise come out as -sx.
int TextWidth(std::string_view text, int sx) { return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * sx - sx; }

}  // namespace artwork
