// The papers a PDF is laid out for and the sheets of self-adhesive labels
// they come as: sizes in points (1/72 inch), as PDF measures them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct Rectangle {
  double x = 0, y = 0, width = 0, height = 0;  // from the page's top left corner
};

// A sheet: a plain paper (no labels) or a grid of labels on it.
struct PaperSheet {
  std::string name;
  std::string description;
  double page_width = 0, page_height = 0;
  int columns = 0, rows = 0;  // 0 for a plain paper
  double label_width = 0, label_height = 0;
  double left = 0, top = 0;         // the first label's top left corner
  double pitch_x = 0, pitch_y = 0;  // from one label to the next
  int LabelsPerSheet() const { return columns * rows; }
};

// Every sheet that --sheet names, label sheets first; the first is the default.
const std::vector<PaperSheet>& PaperSheets();
// The sheet of that name (case ignored), or nullptr.
const PaperSheet* FindPaperSheet(std::string_view name);
// The names, separated by commas, for a message.
std::string PaperSheetNames();
// Label n (from 0) on its sheet, row by row from the top left.
Rectangle LabelRectangle(const PaperSheet& sheet, int n);

}  // namespace exchange
