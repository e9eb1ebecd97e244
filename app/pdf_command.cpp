// REELKP --pdf: the labels of the chosen tapes on a label sheet, the show
// list by title, or the tape-by-tape list, saved as a file.
#include "app/pdf_command.h"

#include <numeric>

#include "app/export_file.h"
#include "core/show_sort.h"
#include "exchange/paper_sheets.h"
#include "exchange/pdf_labels.h"
#include "exchange/pdf_lists.h"
#include "platform/model/number_text.h"

namespace app {
namespace {

// Turns the catalogue into PDF bytes and passes them to the shared export steps. PdfCommand reads
// the catalogue, settles the sheet, sorts the shows for the kind asked for and has either
// LabelsFile or one of the two list builders make the bytes. An empty result means failure, with
// the reason in error when there is one. The description for the closing message gathers in said
// and is printed only once the save has succeeded.
std::string LabelsFile(const core::Catalogue& cat, const Options& o, const exchange::PaperSheet& sheet,
                       std::string& said, std::string& error) {
  if (sheet.LabelsPerSheet() == 0) {
    error = "--sheet " + sheet.name + " is plain paper; labels need a label sheet";
    return {};
  }
  // The parser has already refused numbers below 1, but the upper limit depends on the sheet. With
  // 14 labels to a sheet, 14 passes and 15 is refused.
  if (o.first_label > sheet.LabelsPerSheet()) {
    error = "a sheet " + sheet.name + " has " + std::to_string(sheet.LabelsPerSheet()) + " labels; --first-label " +
            std::to_string(o.first_label) + " is not on it";
    return {};
  }
  // Without --tapes the choice is every tape in use, numbered from 1.
  std::vector<int> tapes(static_cast<std::size_t>(cat.TapesInUse()));
  std::iota(tapes.begin(), tapes.end(), 1);
  if (o.tapes_wanted) {
    for (int tape : *o.tapes_wanted) {
      if (tape > cat.TapesInUse()) {
        error =
            "tape " + std::to_string(tape) + " is not in use (tapes 1 to " + std::to_string(cat.TapesInUse()) + " are)";
        return {};
      }
    }
    tapes = *o.tapes_wanted;
  }
  std::vector<int> labelled = exchange::TapesWithLabels(cat, tapes);
  if (labelled.empty()) {
    error = o.tapes_wanted ? "none of those tapes holds a show, so there is no label to make"
                           : "no tape holds a show, so there is no label to make";
    return {};
  }
  // The last label has index size - 1, and pages count from 0. Six labels from place 10 of a
  // 14-label sheet fill places 10 to 14 and one on the next page, so page 1 gives 2 sheets.
  int sheets = exchange::PlaceOfLabel(sheet, o.first_label, static_cast<int>(labelled.size()) - 1).page + 1;
  said = platform::CountText(static_cast<long long>(labelled.size()), "label") + " on " +
         platform::CountText(sheets, "sheet") + " " + sheet.name;
  // Tapes without shows are mentioned only to a user who asked for certain tapes.
  if (labelled.size() < tapes.size() && o.tapes_wanted) {
    said += " (" + platform::CountText(static_cast<long long>(tapes.size() - labelled.size()), "tape") +
            " without shows left out)";
  }
  return exchange::LabelsPdf(cat, labelled, sheet, o.first_label, error);
}

}  // namespace

// Expects options that ParseOptions has accepted: a sheet name is looked up again here and the
// result used without a test for null.
int PdfCommand(const std::filesystem::path& folder, const Options& o, std::ostream& out, std::ostream& err) {
  core::Catalogue cat;
  if (!ReadForExport(folder, o.out_file, cat, err)) return 1;
  // Labels go on the default label sheet, lists on its paper.
  const exchange::PaperSheet& sheet = !o.sheet.empty()         ? *exchange::FindPaperSheet(o.sheet)
                                      : o.pdf_kind == "labels" ? exchange::PaperSheets().front()
                                                               : *exchange::FindPaperSheet("a4");
  std::string said, error, bytes;
  if (o.pdf_kind == "labels") {
    cat.SortShowTable(core::SortOrder::kByTape);
    bytes = LabelsFile(cat, o, sheet, said, error);
  } else {
    bool shows = o.pdf_kind == "list";
    cat.SortShowTable(shows ? core::SortOrder::kByTitle : core::SortOrder::kByTape);
    int pages = 0;
    bytes = shows ? exchange::ShowListPdf(cat, sheet, pages, error) : exchange::TapeListPdf(cat, sheet, pages, error);
    // In points an A4 page is about 595 wide and a Letter page 612, so 600 tells them apart.
    said = std::string(shows ? "the show list" : "the tape list") + " (" + platform::CountText(pages, "page") + ", " +
           (sheet.page_width < 600 ? "A4" : "Letter") + ")";
  }
  if (bytes.empty()) {
    err << "REELKP: " << (error.empty() ? "nothing to write" : error) << "; nothing written\n";
    return 1;
  }
  if (!SaveExport(o.out_file, bytes, out, err)) return 1;
  ReportStream(o.out_file, out, err) << "Wrote " << said << " to " << WrittenTo(o.out_file) << ".\n";
  return 0;
}

}  // namespace app
