// A PDF read back as a person would take it in: the words poppler finds on a
// page, put back at the columns and lines their places give, and the page
// drawn as a grey picture.
#pragma once

#include <string>
#include <vector>

#include "exchange/paper_sheets.h"

namespace rktest {

// What a command printed on its standard output.
std::string Output(const std::string& command);
// True when poppler's pdftotext, pdftoppm, pdfinfo and pdffonts are on PATH.
bool HavePoppler();

struct PdfWord {
  double x = 0, y = 0;  // the word's top left corner, in points
  std::string text;     // UTF-8
};
std::vector<PdfWord> WordsOnPage(const std::string& pdf, int page);

// The lines of monospace text in the box: each word at the column and on the
// line its place gives (from the box's top left corner), blanks between.
// Words outside the box are left out.
std::vector<std::string> LinesIn(const std::vector<PdfWord>& words, const exchange::Rectangle& box, double advance,
                                 double line_height);

struct GreyPage {
  int width = 0, height = 0;
  std::string pixels;  // a byte a pixel, row by row; 0 black, 255 white
};
GreyPage DrawPage(const std::string& pdf, int page, int dpi, const std::string& stem);

int PageCount(const std::string& pdf);
// True when every font of the file is embedded in it (and there is one).
bool FontsEmbedded(const std::string& pdf, std::string& fonts);

}  // namespace rktest
