// The lists' PDF: every page the printed heading, then its share of the
// lines, and its number at the foot, in the lists' fixed columns.
#include "exchange/pdf_lists.h"

#include "exchange/pdf_document.h"
#include "reports/list_all_tapes.h"
#include "reports/list_entries.h"
#include "reports/printed_list.h"

namespace exchange {
namespace {

// Splits the show list and the tape list into pages of text lines and draws those pages as a PDF.
// ShowListPdf and TapeListPdf work out how many lines remain under the heading, have the body
// split through Pages, and pass the result to PdfOfPages, which repeats the heading and adds the
// number. Paging comes first because each foot names the total. Neither list is sorted here: the
// catalogue's table must already be in the order wanted.
constexpr int kColumns = 80;
constexpr double kMargin = 15 * 72 / 25.4;  // 15 mm at top and foot
// The page number stands on the page's last line, after an empty one.
constexpr int kFootLines = 2;

std::string PdfOfPages(const core::Catalogue& cat, const PaperSheet& paper, const std::string& title,
                       const std::vector<std::string>& heading, const std::vector<std::vector<std::string>>& pages,
                       std::string& error) {
  PdfDocument pdf(paper.page_width, paper.page_height, title + " " + cat.CurrentDate());
  const Rectangle box = ListTextBox(paper);
  const double line_height = TextLineHeight(kListTextSize);
  const int count = static_cast<int>(pages.size());
  for (int n = 0; n < count; ++n) {
    // A page is ended only before a further one; Finish ends the last.
    if (n > 0) pdf.NextPage();
    double y = box.y;
    for (const std::string& line : heading) {
      pdf.Line(box.x, y, line, kListTextSize);
      y += line_height;
    }
    for (const std::string& line : pages[static_cast<std::size_t>(n)]) {
      pdf.Line(box.x, y, line, kListTextSize);
      y += line_height;
    }
    // Centred on the columns, as the lists' own centred lines are.
    const std::string number = PageNumberLine(n + 1, count);
    // The foot is placed from the bottom of the box, so it stays put on a short last page. "Page 2
    // of 5" has 11 characters: (80 - 11) / 2 + 1 puts it at column 35.
    pdf.Line(box.x, box.y + box.height - line_height,
             reports::AtColumn((kColumns - static_cast<int>(number.size())) / 2 + 1, number), kListTextSize);
  }
  return pdf.Finish(error);
}

// Pages of at most `lines` lines; a page never starts with an empty line.
class Pages {
 public:
  // The callers subtract heading and foot, which can leave zero or less; at least one line is
  // kept, as a negative number would become a huge size_t.
  explicit Pages(int lines) : lines_(static_cast<std::size_t>(lines > 1 ? lines : 1)) {}
  // Without a page there is no room, which makes the first Add open one.
  std::size_t Room() const { return pages_.empty() ? 0 : lines_ - pages_.back().size(); }
  bool AtTop() const { return pages_.empty() || pages_.back().empty(); }
  void NewPage() { pages_.emplace_back(); }
  void Add(const std::string& line) {
    if (Room() == 0) NewPage();
    // This comes after the page change, so an empty line that falls on a new page is dropped.
    if (line.empty() && AtTop()) return;
    pages_.back().push_back(line);
  }
  std::vector<std::vector<std::string>> Take() {
    // An empty list still gives one page, so that its heading and number are printed.
    if (pages_.empty()) pages_.emplace_back();
    return std::move(pages_);
  }

 private:
  std::size_t lines_;
  std::vector<std::vector<std::string>> pages_;
};

}  // namespace

Rectangle ListTextBox(const PaperSheet& paper) {
  double width = kColumns * TextAdvance(kListTextSize);
  return {(paper.page_width - width) / 2, kMargin, width, paper.page_height - 2 * kMargin};
}

int ListLinesPerPage(const PaperSheet& paper) {
  return static_cast<int>(ListTextBox(paper).height / TextLineHeight(kListTextSize));
}

std::vector<std::vector<std::string>> ShowListPages(const core::Catalogue& cat, int lines) {
  Pages pages(lines);
  for (const core::ShowRecord& record : cat.ShowTable()) {
    // The first vacant record ends the list; records after it are not looked at.
    if (record.IsVacant()) break;
    pages.Add(reports::ShowListLine(cat, record, true));
  }
  return pages.Take();
}

std::vector<std::vector<std::string>> TapeListPages(const core::Catalogue& cat, int lines) {
  Pages pages(lines);
  // p runs through the table once, across all tapes. A record out of tape order would stop it
  // there, and the shows from that point on would be left out.
  std::size_t p = 0;
  for (int tape = 1; tape <= cat.TapesInUse(); ++tape) {
    const std::string heading = reports::TapeHeadingLine(cat, tape);
    bool empty = cat.IsEmptyTape(tape);
    // The empty line, the heading and the first show stay together.
    std::size_t together = empty ? 2 : 3;
    // With two lines left, a tape with shows starts a new page, where its empty line is dropped
    // and the heading comes first; an empty tape still fits.
    if (pages.Room() < together) pages.NewPage();
    pages.Add("");
    pages.Add(heading);
    if (empty) continue;
    for (; p < cat.ShowTable().size(); ++p) {
      const core::ShowRecord& record = cat.ShowTable()[p];
      if (record.IsVacant() || record.Tape() != tape) break;
      // Tested before each show, so the heading is repeated only when another show follows it.
      if (pages.Room() == 0) {
        pages.NewPage();
        pages.Add(heading);
      }
      pages.Add(reports::TapeListLine(cat, record));
    }
  }
  return pages.Take();
}

std::string PageNumberLine(int page, int pages) {
  return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string ShowListPdf(const core::Catalogue& cat, const PaperSheet& paper, int& pages, std::string& error) {
  std::vector<std::string> heading = reports::ShowListHeading(cat, core::SortOrder::kByTitle, reports::kAllShows);
  int lines = ListLinesPerPage(paper) - static_cast<int>(heading.size()) - kFootLines;
  std::vector<std::vector<std::string>> body = ShowListPages(cat, lines);
  // The count is set before drawing, so it is filled in even when the PDF fails.
  pages = static_cast<int>(body.size());
  return PdfOfPages(cat, paper, "Show list", heading, body, error);
}

std::string TapeListPdf(const core::Catalogue& cat, const PaperSheet& paper, int& pages, std::string& error) {
  std::vector<std::string> heading = reports::TapeListHeading(cat);
  int lines = ListLinesPerPage(paper) - static_cast<int>(heading.size()) - kFootLines;
  std::vector<std::vector<std::string>> body = TapeListPages(cat, lines);
  pages = static_cast<int>(body.size());
  return PdfOfPages(cat, paper, "Tape list", heading, body, error);
}

}  // namespace exchange
