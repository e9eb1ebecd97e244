// The sheets: A4 and Letter, and the label grids most often sold for them.
#include "exchange/paper_sheets.h"

#include <algorithm>
#include <cctype>

namespace exchange {
namespace {

constexpr double kMm = 72.0 / 25.4;
constexpr double kInch = 72.0;
constexpr double kA4Width = 210 * kMm, kA4Height = 297 * kMm;
constexpr double kLetterWidth = 8.5 * kInch, kLetterHeight = 11 * kInch;

// A paper size and the length its label measures are given in, in points.
struct Paper {
  double width, height, unit;
};
constexpr Paper kA4 = {kA4Width, kA4Height, kMm};
constexpr Paper kLetter = {kLetterWidth, kLetterHeight, kInch};

// A sheet of columns x rows labels, each width x height, the first at left,
// top, with gap between the columns; all in the paper's unit.
PaperSheet Labels(const Paper& paper, std::string name, std::string description, int columns, int rows, double width,
                  double height, double left, double top, double gap) {
  return {std::move(name),
          std::move(description),
          paper.width,
          paper.height,
          columns,
          rows,
          width * paper.unit,
          height * paper.unit,
          left * paper.unit,
          top * paper.unit,
          (width + gap) * paper.unit,
          height * paper.unit};
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

const std::vector<PaperSheet>& PaperSheets() {
  static const std::vector<PaperSheet> sheets = {
      Labels(kA4, "a4-14", "A4, 14 labels of 99.1 x 38.1 mm (2 x 7)", 2, 7, 99.1, 38.1, 4.65, 15.15, 2.5),
      Labels(kA4, "a4-8", "A4, 8 labels of 99.1 x 67.7 mm (2 x 4)", 2, 4, 99.1, 67.7, 4.65, 13.1, 2.5),
      Labels(kLetter, "letter-10", "Letter, 10 labels of 4 x 2 in (2 x 5)", 2, 5, 4, 2, 0.15625, 0.5, 0.1875),
      Labels(kLetter, "letter-14", "Letter, 14 labels of 4 x 1 1/3 in (2 x 7)", 2, 7, 4, 4.0 / 3, 0.15625, 0.8333,
             0.1875),
      Labels(kLetter, "letter-20", "Letter, 20 labels of 4 x 1 in (2 x 10)", 2, 10, 4, 1, 0.15625, 0.5, 0.1875),
      {"a4", "A4 paper, no labels", kA4Width, kA4Height},
      {"letter", "Letter paper, no labels", kLetterWidth, kLetterHeight},
  };
  return sheets;
}

const PaperSheet* FindPaperSheet(std::string_view name) {
  const std::string wanted = Lower(name);
  for (const PaperSheet& sheet : PaperSheets()) {
    if (sheet.name == wanted) return &sheet;
  }
  return nullptr;
}

std::string PaperSheetNames() {
  std::string names;
  for (const PaperSheet& sheet : PaperSheets()) names += (names.empty() ? "" : ", ") + sheet.name;
  return names;
}

Rectangle LabelRectangle(const PaperSheet& sheet, int n) {
  int column = n % sheet.columns, row = n / sheet.columns;
  return {sheet.left + column * sheet.pitch_x, sheet.top + row * sheet.pitch_y, sheet.label_width, sheet.label_height};
}

}  // namespace exchange
