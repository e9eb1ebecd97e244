// The show list and the tape list as PDF: pages that read back as the
// printed lists' lines, every page under the heading with the notice and the
// catalogue's date, numbered, and no line lost or doubled between pages.
#include "exchange/pdf_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/notice.h"
#include "core/show_sort.h"
#include "exchange/pdf_document.h"
#include "pdf_reading.h"
#include "platform/model/cp437.h"
#include "reports/list_all_tapes.h"
#include "reports/list_entries.h"
#include "tests/support/rig.h"
#include "tools/demo_catalogue.h"

namespace {

using Pages = std::vector<std::vector<std::string>>;

// A line as it reads back: UTF-8, no blanks at its end.
std::string Trimmed(const std::string& line) {
  return platform::Cp437ToUtf8(line.substr(0, line.find_last_not_of(' ') + 1));
}

TEST(TapeListPages, KeepsAHeadingWithItsFirstShowAndRepeatsItOverAPage) {
  core::Catalogue cat = rktest::EmptyCatalogue(4, 74);
  for (int i = 0; i < 2; ++i) rktest::AddShow(cat, 1, i, 1, "One " + std::to_string(i));
  for (int i = 0; i < 7; ++i) rktest::AddShow(cat, 3, i, 1, "Three " + std::to_string(i));
  rktest::AddShow(cat, 4, 0, 1, "Four");
  cat.SortShowTable(core::SortOrder::kByTape);
  auto show = [&](int tape, int n) {
    int seen = 0;
    for (const core::ShowRecord& r : cat.ShowTable()) {
      if (!r.IsVacant() && r.Tape() == tape && seen++ == n) return reports::TapeListLine(cat, r);
    }
    return std::string("missing");
  };
  const std::string h1 = "Tape 1 :", h2 = "Tape 2 is empty.", h3 = "Tape 3 :", h4 = "Tape 4 :";
  const Pages want = {
      {h1, show(1, 0), show(1, 1), "", h2},
      {h3, show(3, 0), show(3, 1), show(3, 2), show(3, 3), show(3, 4)},
      {h3, show(3, 5), show(3, 6), "", h4, show(4, 0)},
  };
  EXPECT_EQ(exchange::TapeListPages(cat, 6), want);
  // One page more or less: tape 4's heading does not stay behind alone.
  Pages five = exchange::TapeListPages(cat, 5);
  for (const auto& page : five) {
    EXPECT_LE(page.size(), 5u);
    EXPECT_NE(page.back().back(), ':') << page.back();
    EXPECT_NE(page.front(), "");
  }
}

TEST(ShowListPages, EveryShowOnceInTitleOrder) {
  core::Catalogue cat = tools::FullCatalogue("11/20/86");
  cat.SortShowTable(core::SortOrder::kByTitle);
  std::vector<std::string> all;
  for (const core::ShowRecord& r : cat.ShowTable()) {
    if (!r.IsVacant()) all.push_back(reports::ShowListLine(cat, r, true));
  }
  Pages pages = exchange::ShowListPages(cat, 57);
  ASSERT_EQ(pages.size(), 6u);  // 300 shows
  std::vector<std::string> joined;
  for (const auto& page : pages) {
    EXPECT_LE(page.size(), 57u);
    joined.insert(joined.end(), page.begin(), page.end());
  }
  EXPECT_EQ(joined, all);
  EXPECT_EQ(exchange::ShowListPages(rktest::EmptyCatalogue(), 57), Pages{{}});
}

// The lines of each page as poppler reads them, page by page.
std::vector<std::vector<std::string>> ReadBack(const std::string& pdf, const exchange::PaperSheet& paper) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= rktest::PageCount(pdf); ++page) {
    pages.push_back(rktest::LinesIn(rktest::WordsOnPage(pdf, page), exchange::ListTextBox(paper),
                                    exchange::TextAdvance(exchange::kListTextSize),
                                    exchange::TextLineHeight(exchange::kListTextSize)));
  }
  return pages;
}

// Checks every page of a list: the heading, the lines of its share, the
// number at the foot, and no ink in the margins. Gives back the pages' lines
// under the heading.
Pages ExpectPages(const std::string& pdf, const exchange::PaperSheet& paper, const std::vector<std::string>& heading,
                  const std::string& date) {
  Pages bodies;
  std::vector<std::vector<std::string>> pages = ReadBack(pdf, paper);
  EXPECT_GE(pages.size(), 2u);
  const std::size_t last = static_cast<std::size_t>(exchange::ListLinesPerPage(paper)) - 1;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    std::vector<std::string> lines = pages[n];
    EXPECT_EQ(lines.size(), last + 1);
    if (lines.size() != last + 1) return bodies;
    EXPECT_EQ(lines[last].substr(lines[last].find_first_not_of(' ')),
              exchange::PageNumberLine(static_cast<int>(n + 1), static_cast<int>(pages.size())));
    std::string text;
    for (std::size_t i = 0; i < heading.size(); ++i) {
      EXPECT_EQ(lines[i], Trimmed(heading[i]));
      text += lines[i] + "\n";
    }
    EXPECT_NE(text.find(date), std::string::npos);
    EXPECT_NE(text.find(core::kCopyrightNotice), std::string::npos);
    std::vector<std::string> body(lines.begin() + static_cast<long>(heading.size()),
                                  lines.begin() + static_cast<long>(last));
    while (!body.empty() && body.back().empty()) body.pop_back();
    bodies.push_back(body);

    rktest::TempFolder folder;
    constexpr int kDpi = 50;
    rktest::GreyPage grey = rktest::DrawPage(pdf, static_cast<int>(n + 1), kDpi, (folder / "page").string());
    exchange::Rectangle box = exchange::ListTextBox(paper);
    const double scale = kDpi / 72.0;
    int stray = 0;
    for (int y = 0; y < grey.height; ++y) {
      for (int x = 0; x < grey.width; ++x) {
        if (static_cast<unsigned char>(grey.pixels[static_cast<std::size_t>(y * grey.width + x)]) > 160) continue;
        stray += x + 1 < box.x * scale || x > (box.x + box.width) * scale || y + 1 < box.y * scale ||
                 y > (box.y + box.height) * scale;
      }
    }
    EXPECT_EQ(stray, 0) << "ink in the margins";
  }
  std::string fonts;
  EXPECT_TRUE(rktest::FontsEmbedded(pdf, fonts)) << fonts;
  return bodies;
}

TEST(ListPdf, TheShowListReadsAsPrintedPageByPage) {
  if (!rktest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing; tools/deps.sh test installs it";
  core::Catalogue cat = tools::FullCatalogue("11/20/86");
  // A tag in the PC's own letters (\x88 is e with a circumflex) is drawn as its Unicode letter.
  ASSERT_TRUE(cat.SetCategoryTag(3, "F\x88TE"));
  cat.SortShowTable(core::SortOrder::kByTitle);
  std::vector<std::string> all;
  for (const core::ShowRecord& r : cat.ShowTable()) {
    if (!r.IsVacant()) all.push_back(Trimmed(reports::ShowListLine(cat, r, true)));
  }
  for (const char* name : {"a4", "letter"}) {
    SCOPED_TRACE(name);
    const exchange::PaperSheet& paper = *exchange::FindPaperSheet(name);
    rktest::TempFolder folder;
    std::string error;
    int pages = 0;
    std::string bytes = exchange::ShowListPdf(cat, paper, pages, error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::string pdf = (folder / "list.pdf").string();
    rktest::WriteFile(pdf, bytes);
    EXPECT_EQ(rktest::PageCount(pdf), pages);
    std::vector<std::string> joined;
    for (const auto& body :
         ExpectPages(pdf, paper, reports::ShowListHeading(cat, core::SortOrder::kByTitle, reports::kAllShows),
                     cat.CurrentDate())) {
      joined.insert(joined.end(), body.begin(), body.end());
    }
    EXPECT_EQ(joined, all);
    EXPECT_TRUE(std::any_of(joined.begin(), joined.end(),
                            [](const std::string& line) { return line.find("F\xC3\xAATE") != std::string::npos; }));
  }
}

TEST(ListPdf, TheTapeListReadsAsPrintedWithNoLineLostBetweenPages) {
  if (!rktest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing; tools/deps.sh test installs it";
  core::Catalogue cat = tools::FullCatalogue("11/20/86");
  cat.SortShowTable(core::SortOrder::kByTape);
  // The printed stream: for each tape an empty line, its heading, its shows.
  std::vector<std::string> printed;
  for (int tape = 1; tape <= cat.TapesInUse(); ++tape) {
    printed.push_back("");
    printed.push_back(reports::TapeHeadingLine(cat, tape));
    for (const core::ShowRecord& r : cat.ShowTable()) {
      if (!r.IsVacant() && r.Tape() == tape) printed.push_back(Trimmed(reports::TapeListLine(cat, r)));
    }
  }
  const exchange::PaperSheet& paper = *exchange::FindPaperSheet("a4");
  rktest::TempFolder folder;
  std::string error;
  int pages = 0;
  std::string bytes = exchange::TapeListPdf(cat, paper, pages, error);
  ASSERT_FALSE(bytes.empty()) << error;
  const std::string pdf = (folder / "tapes.pdf").string();
  rktest::WriteFile(pdf, bytes);
  // Pages put back into one stream: a heading repeated over a page is left
  // out, the empty line a page does not start with is put back.
  std::vector<std::string> joined;
  std::string heading;
  for (const auto& body : ExpectPages(pdf, paper, reports::TapeListHeading(cat), cat.CurrentDate())) {
    ASSERT_FALSE(body.empty());
    EXPECT_NE(body.back().back(), ':') << "a tape's heading alone at the foot of a page";
    std::size_t from = 0;
    if (body[0] == heading) {
      from = 1;
    } else {
      joined.push_back("");
    }
    for (std::size_t i = from; i < body.size(); ++i) {
      if (body[i].rfind("Tape ", 0) == 0) heading = body[i];
      joined.push_back(body[i]);
    }
  }
  EXPECT_EQ(joined, printed);
}

}  // namespace
