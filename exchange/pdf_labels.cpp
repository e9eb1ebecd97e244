// The labels' PDF: each label's six lines centred in its rectangle, in one
// monospace size for the whole sheet, so that the columns line up as printed.
#include "exchange/pdf_labels.h"

#include <algorithm>

#include "entry/tape_label.h"
#include "entry/tape_listing.h"
#include "exchange/pdf_document.h"

namespace exchange {
namespace {

// Places each tape's label text on a sheet of labels and returns the finished PDF. LabelsPdf drops
// the tapes without shows, asks PlaceOfLabel for each remaining one's page and label, and draws
// its lines down the box from LabelTextBox. Box and drawing both take their size from
// LabelTextSize, so the block stays centred. The sheet must have labels: on a plain paper the
// sizes turn negative and PlaceOfLabel would divide by zero.
constexpr double kLargestSize = 10;
constexpr double kMargin = 0.1 * 72;  // a tenth of an inch inside every edge

}  // namespace

// On a4-14, with an advance of 0.6 and a line height of 1.2, the width allows about 9.66 points
// and the height 13, so 9.66 is taken.
double LabelTextSize(const PaperSheet& sheet) {
  double by_width = (sheet.label_width - 2 * kMargin) / (kLabelColumns * TextAdvance(1));
  double by_height = (sheet.label_height - 2 * kMargin) / (kLabelLines * TextLineHeight(1));
  return std::min({kLargestSize, by_width, by_height});
}

Rectangle LabelTextBox(const PaperSheet& sheet, int label) {
  const double size = LabelTextSize(sheet);
  Rectangle box = LabelRectangle(sheet, label);
  double width = kLabelColumns * TextAdvance(size), height = kLabelLines * TextLineHeight(size);
  return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

// With 14 labels a sheet, first_label 13 and n 2 give index 14: page 1, label 0.
LabelPlace PlaceOfLabel(const PaperSheet& sheet, int first_label, int n) {
  int index = first_label - 1 + n;
  return {index / sheet.LabelsPerSheet(), index % sheet.LabelsPerSheet()};
}

std::vector<int> TapesWithLabels(const core::Catalogue& cat, const std::vector<int>& tapes) {
  std::vector<int> labelled;
  for (int tape : tapes) {
    // The range is tested first, so IsEmptyTape is asked only about tapes in use.
    if (tape >= 1 && tape <= cat.TapesInUse() && !cat.IsEmptyTape(tape)) labelled.push_back(tape);
  }
  return labelled;
}

std::string LabelsPdf(const core::Catalogue& cat, const std::vector<int>& tapes, const PaperSheet& sheet,
                      int first_label, std::string& error) {
  if (sheet.LabelsPerSheet() == 0) {
    error = "sheet " + sheet.name + " has no labels";
    return {};
  }
  PdfDocument pdf(sheet.page_width, sheet.page_height, "Tape labels " + cat.CurrentDate());
  const double size = LabelTextSize(sheet);
  int page = 0, n = 0;
  for (int tape : TapesWithLabels(cat, tapes)) {
    // n counts labelled tapes only, so a skipped tape leaves no gap on the sheet.
    LabelPlace place = PlaceOfLabel(sheet, first_label, n++);
    for (; page < place.page; ++page) pdf.NextPage();
    Rectangle box = LabelTextBox(sheet, place.label);
    double y = box.y;
    for (const std::string& line : entry::TapeLabelLines(cat, tape)) {
      pdf.Line(box.x, y, line, size);
      y += TextLineHeight(size);
    }
  }
  return pdf.Finish(error);
}

}  // namespace exchange
