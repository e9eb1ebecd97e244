// Tape labels as a PDF file, laid out on a sheet of self-adhesive labels.
#pragma once

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "exchange/paper_sheets.h"

namespace exchange {

// The widest line a label can have, in characters: a pair of titles with
// " etc." (21 + 1 + 19 + 5).
inline constexpr int kLabelColumns = 46;
inline constexpr int kLabelLines = 6;

// The size, in points, at which six lines of kLabelColumns fit whole inside a
// label of the sheet with a margin all round; at most 10 points.
double LabelTextSize(const PaperSheet& sheet);

// Where a label's six lines stand: kLabelColumns by kLabelLines at
// LabelTextSize, centred in the label's rectangle.
Rectangle LabelTextBox(const PaperSheet& sheet, int label);

// Where the label of the nth tape (from 0) goes when the first label used is
// first_label (from 1): the page (from 0) and the label on it (from 0).
struct LabelPlace {
  int page = 0, label = 0;
};
LabelPlace PlaceOfLabel(const PaperSheet& sheet, int first_label, int n);

// The tapes of the list that hold shows, in the order given.
std::vector<int> TapesWithLabels(const core::Catalogue& cat, const std::vector<int>& tapes);

// The PDF of the labels of those tapes (each as the printed label has it),
// from label first_label of the first sheet on; ShowTable must be in tape
// order. Empty, with the reason in error, when it cannot be made.
std::string LabelsPdf(const core::Catalogue& cat, const std::vector<int>& tapes, const PaperSheet& sheet,
                      int first_label, std::string& error);

}  // namespace exchange
