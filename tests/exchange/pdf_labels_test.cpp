// Tape labels as PDF, checked as a person checks a printed sheet: the words
// poppler reads off each label rebuild the printed label's lines, every drop
// of ink lies inside the label it belongs to, and the font travels with the
// file.
#include "exchange/pdf_labels.h"

#include <gtest/gtest.h>

#include <map>

#include "core/show_sort.h"
#include "entry/tape_label.h"
#include "entry/tape_listing.h"
#include "exchange/pdf_document.h"
#include "exchange/tape_choice.h"
#include "pdf_reading.h"
#include "platform/model/cp437.h"
#include "tests/support/rig.h"

namespace {

using exchange::PaperSheet;
using exchange::Rectangle;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave the helper and the test would run on.
#define NEEDS_POPPLER() \
  if (!rktest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing; tools/deps.sh test installs it"

// Plain paper such as a4 is in the same table with no labels to a sheet, so it is left out here.
std::vector<PaperSheet> LabelSheets() {
  std::vector<PaperSheet> sheets;
  for (const PaperSheet& sheet : exchange::PaperSheets()) {
    if (sheet.LabelsPerSheet() > 0) sheets.push_back(sheet);
  }
  return sheets;
}

// Shared edges count as inside, and there is no tolerance for rounding.
bool Inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(LabelSheets, EveryLabelAndItsTextLieOnThePageApart) {
  for (const PaperSheet& sheet : LabelSheets()) {
    SCOPED_TRACE(sheet.name);
    const Rectangle page{0, 0, sheet.page_width, sheet.page_height};
    for (int n = 0; n < sheet.LabelsPerSheet(); ++n) {
      Rectangle label = exchange::LabelRectangle(sheet, n);
      EXPECT_TRUE(Inside(label, page)) << n;
      EXPECT_TRUE(Inside(exchange::LabelTextBox(sheet, n), label)) << n;
      if (n + 1 < sheet.LabelsPerSheet()) {
        Rectangle next = exchange::LabelRectangle(sheet, n + 1);
        // The next label has to begin past this one along x or along y. At the end of a row x
        // jumps back, and then y alone keeps them apart. The 0.01 absorbs floating-point rounding
        // where labels touch.
        bool apart = next.x >= label.x + label.width - 0.01 || next.y >= label.y + label.height - 0.01;
        EXPECT_TRUE(apart) << n;
      }
    }
    // Six whole lines in a size a person reads without a lens.
    EXPECT_GE(exchange::LabelTextSize(sheet), 8.0);
  }
  // The default sheet comes first and sets the labels at nearly the largest size.
  EXPECT_EQ(exchange::PaperSheets().front().name, "a4-14");
  EXPECT_GE(exchange::LabelTextSize(exchange::PaperSheets().front()), 9.5);
  // Sheet names match whatever their case, and an unknown name gives a null pointer. Tests that
  // dereference the result directly must therefore use a name from the table.
  EXPECT_EQ(exchange::FindPaperSheet("Letter-10")->name, "letter-10");
  EXPECT_EQ(exchange::FindPaperSheet("a5"), nullptr);
}

TEST(LabelSheets, AStartPartWayUsesTheRestOfTheFirstSheet) {
  const PaperSheet& sheet = *exchange::FindPaperSheet("a4-14");
  // The first label is counted from 1, but n, page and label from 0. With 14 labels to a sheet,
  // starting at label 3, n = 12 falls on position 2 + 12 = 14, which is label 0 of page 1.
  struct Case {
    int first, n, page, label;
  } cases[] = {{1, 0, 0, 0}, {3, 0, 0, 2}, {3, 11, 0, 13}, {3, 12, 1, 0}, {14, 1, 1, 0}, {1, 28, 2, 0}};
  for (const Case& c : cases) {
    exchange::LabelPlace place = exchange::PlaceOfLabel(sheet, c.first, c.n);
    EXPECT_EQ(place.page, c.page) << c.first << " " << c.n;
    EXPECT_EQ(place.label, c.label) << c.first << " " << c.n;
  }
}

// An accepted choice comes back in rising order with duplicates removed, so "8-9,1,8" gives 1, 8,
// 9. Blanks, signs, open or backward ranges and numbers outside 1 to 90 refuse the whole text.
TEST(TapeChoice, NumbersAndRanges) {
  struct Case {
    std::string text;
    std::vector<int> tapes;  // empty: refused
  } cases[] = {
      {"3,7-9", {3, 7, 8, 9}},
      {"9", {9}},
      {"8-9,1,8", {1, 8, 9}},
      {"90", {90}},
      {"1-1", {1}},
      {"", {}},
      {"0", {}},
      {"91", {}},
      {"9-7", {}},
      {"3,", {}},
      {",3", {}},
      {"-3", {}},
      {"3-", {}},
      {"+3", {}},
      {"3 ", {}},
      {"a", {}},
      {"1--3", {}},
      {"3-7-9", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> tapes;
    std::string error;
    bool ok = exchange::ParseTapeChoice(c.text, tapes, error);
    EXPECT_EQ(ok, !c.tapes.empty()) << "'" << c.text << "' " << error;
    if (ok) {
      EXPECT_EQ(tapes, c.tapes) << c.text;
    } else {
      EXPECT_NE(error.find("--tapes takes tape numbers 1 to 90"), std::string::npos) << c.text;
    }
  }
}

// A catalogue whose labels take every form: one to nine shows, titles of the
// full 28 characters in wide letters and with the characters markup would
// mistake.
core::Catalogue LabelFixture() {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 99);
  const std::string wide = "WMWMWMWMWMWMWMWMWMWMWMWMWMWM";
  const std::string marks = "Rock & <b>Roll</b> 'y' [@]^_`";
  // Indexed by tape number less one. Tape 8 gets no show, and tapes 10 to 12 are not filled, so
  // the tests also meet tapes that must get no label.
  const int shows[] = {1, 3, 4, 5, 6, 7, 9, 0, 2};
  for (int t = 1; t <= 9; ++t) {
    for (int i = 0; i < shows[t - 1]; ++i) {
      std::string title = (i % 3 == 0 ? wide : i % 3 == 1 ? marks : "Show " + std::to_string(t * 10 + i));
      // Cutting to 27 leaves room for a letter that makes the titles on one tape differ: the third
      // show of tape 3 is "Show 32C", while the wide title fills all 28 places.
      title = title.substr(0, 27) + static_cast<char>('A' + i);
      rktest::AddShow(cat, t, i * 10, 10, title, 1 + i % 4);
    }
  }
  cat.SortShowTable(core::SortOrder::kByTape);
  return cat;
}

// The printed label as it should read: UTF-8, blanks and empty lines at the end left off.
std::vector<std::string> Expected(const core::Catalogue& cat, int tape) {
  std::vector<std::string> lines;
  for (const std::string& line : entry::TapeLabelLines(cat, tape)) {
    // For a line of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the line
    // becomes empty and can be dropped below.
    lines.push_back(platform::Cp437ToUtf8(line.substr(0, line.find_last_not_of(' ') + 1)));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Writes the PDF to a temporary folder, works out which tape belongs on which label, then checks
// each page twice: by the words read from it and by its drawn pixels. A failed ASSERT leaves only
// this function, so the caller goes on with the next sheet.
void ExpectSheet(const core::Catalogue& cat, const PaperSheet& sheet, int first_label, const std::vector<int>& tapes) {
  rktest::TempFolder folder;
  std::string error;
  std::string bytes = exchange::LabelsPdf(cat, tapes, sheet, first_label, error);
  ASSERT_FALSE(bytes.empty()) << error;
  const std::string pdf = (folder / "labels.pdf").string();
  rktest::WriteFile(pdf, bytes);

  // Where each tape's label should be.
  std::map<int, std::map<int, int>> tape_at;  // page, label -> tape
  // Tapes without shows take up no label, so n counts only those that remain: with tape 8 empty,
  // tape 9 has n = 7.
  std::vector<int> labelled = exchange::TapesWithLabels(cat, tapes);
  for (std::size_t n = 0; n < labelled.size(); ++n) {
    exchange::LabelPlace place = exchange::PlaceOfLabel(sheet, first_label, static_cast<int>(n));
    // Pages are counted from 0 by PlaceOfLabel but from 1 by the poppler helpers, hence the added
    // 1.
    tape_at[place.page + 1][place.label] = labelled[n];
  }
  // The map is ordered, so its last key is the highest page used. At least one of the tapes passed
  // in must hold a show, or there is no last entry to read.
  EXPECT_EQ(rktest::PageCount(pdf), tape_at.rbegin()->first);

  for (const auto& [page, labels] : tape_at) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<rktest::PdfWord> words = rktest::WordsOnPage(pdf, page);
    const double size = exchange::LabelTextSize(sheet);
    // Goes over all labels of the sheet, not just the used ones, so that those skipped before the
    // first label and those left after the last are shown to be blank.
    for (int label = 0; label < sheet.LabelsPerSheet(); ++label) {
      std::vector<std::string> read = rktest::LinesIn(words, exchange::LabelTextBox(sheet, label),
                                                      exchange::TextAdvance(size), exchange::TextLineHeight(size));
      auto tape = labels.find(label);
      if (tape == labels.end()) {
        EXPECT_TRUE(read.empty()) << "text on unused label " << label;
      } else {
        EXPECT_EQ(read, Expected(cat, tape->second)) << "tape " << tape->second;
      }
    }
    // The comparison above looks only within label boxes, so a word lying between them would go
    // unnoticed without this pass. One point of slack is given at the left and top edges.
    for (const rktest::PdfWord& word : words) {
      bool placed = false;
      for (const auto& [label, tape] : labels) {
        Rectangle box = exchange::LabelTextBox(sheet, label);
        placed = placed || (word.x >= box.x - 1 && word.x < box.x + box.width && word.y >= box.y - 1 &&
                            word.y < box.y + box.height);
      }
      EXPECT_TRUE(placed) << "a word outside the labels: " << word.text;
    }

    // No ink outside the text boxes of the labels used (each inside its label).
    constexpr int kDpi = 150;
    rktest::GreyPage gray = rktest::DrawPage(pdf, page, kDpi, (folder / "page").string());
    ASSERT_GT(gray.width, 0);
    // One byte per pixel is what keeps the index y * width + x below within the data.
    ASSERT_EQ(gray.pixels.size(), static_cast<std::size_t>(gray.width) * static_cast<std::size_t>(gray.height));
    // Boxes are in points, 72 to the inch, so at 150 dots per inch a point is about 2.08 pixels.
    const double scale = kDpi / 72.0;
    std::vector<Rectangle> boxes;
    for (const auto& [label, tape] : labels) boxes.push_back(exchange::LabelTextBox(sheet, label));
    int ink = 0, stray = 0;
    for (int y = 0; y < gray.height; ++y) {
      for (int x = 0; x < gray.width; ++x) {
        // Where char is signed, a light pixel of 200 would read as -56 and count as ink without
        // the cast. Values above 160 are taken as paper.
        if (static_cast<unsigned char>(gray.pixels[static_cast<std::size_t>(y * gray.width + x)]) > 160) continue;
        ++ink;
        bool inside = false;
        for (const Rectangle& box : boxes) {
          // A pixel spans x to x + 1 and passes if it touches the box: for an edge at pixel 75,
          // pixel 74 is accepted and 73 is stray.
          inside = inside || (x + 1 >= box.x * scale && x <= (box.x + box.width) * scale && y + 1 >= box.y * scale &&
                              y <= (box.y + box.height) * scale);
        }
        // The count goes on for every stray pixel, but only the first five are reported, so a
        // misplaced label doesn't flood the output.
        if (!inside && stray++ < 5) ADD_FAILURE() << "ink outside the labels at " << x << "," << y;
      }
    }
    // Without this a page drawn blank would pass the stray check.
    EXPECT_GT(ink, 0);
    EXPECT_EQ(stray, 0);
  }
  // The font is in the file, so that it prints the same anywhere.
  std::string fonts;
  EXPECT_TRUE(rktest::FontsEmbedded(pdf, fonts)) << fonts;
  // Searched for within the text because an embedded subset's name carries a prefix before the
  // font's own.
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
}

TEST(LabelsPdf, EveryLabelReadsAsPrintedInsideItsRectangle) {
  NEEDS_POPPLER();
  const core::Catalogue cat = LabelFixture();
  std::vector<int> all(12);
  for (int t = 1; t <= 12; ++t) all[static_cast<std::size_t>(t - 1)] = t;
  for (const PaperSheet& sheet : LabelSheets()) {
    SCOPED_TRACE(sheet.name);
    ExpectSheet(cat, sheet, 1, all);
  }
  // Started part-way into a sheet, the labels run on to a second one.
  SCOPED_TRACE("a4-8 from label 6");
  ExpectSheet(cat, *exchange::FindPaperSheet("a4-8"), 6, all);
}

TEST(LabelsPdf, OnlyTheChosenTapesThatHoldShows) {
  const core::Catalogue cat = LabelFixture();
  // Tapes 8, 12 and 40 hold no shows and are dropped without an error.
  EXPECT_EQ(exchange::TapesWithLabels(cat, {2, 8, 9, 12, 40}), (std::vector<int>{2, 9}));
  std::string error;
  // A refusal is an empty string with the reason in error. Nothing is read back here, so the test
  // runs without poppler.
  EXPECT_EQ(exchange::LabelsPdf(cat, {2}, *exchange::FindPaperSheet("a4"), 1, error), "");
  EXPECT_EQ(error, "sheet a4 has no labels");
}

}  // namespace
