// The show list and the tape-by-tape list as PDF pages: the printed lists'
// lines, with their heading and notice on every page and the page's number.
#pragma once

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "exchange/paper_sheets.h"

namespace exchange {

// The monospace size of the lists: 80 columns fit A4 and Letter with room.
inline constexpr double kListTextSize = 9;

// Where the lines of a page stand: the heading's first line at the top, the
// page number on the last.
Rectangle ListTextBox(const PaperSheet& paper);
// How many lines a page holds, heading and page number included.
int ListLinesPerPage(const PaperSheet& paper);

// The lines under the heading, page by page, for pages of that many lines
// after the heading: the shows by title, each line as LIST prints it with the
// category tag.
std::vector<std::vector<std::string>> ShowListPages(const core::Catalogue& cat, int lines);
// The same for the tape list; ShowTable must be in tape order. A tape's
// heading is not left at the foot of a page without its first show, and a
// tape whose shows go on over a page has its heading again above them.
std::vector<std::vector<std::string>> TapeListPages(const core::Catalogue& cat, int lines);

// The page number's line: "Page 2 of 5".
std::string PageNumberLine(int page, int pages);

// The PDF of the show list by title (ShowTable must be in title order) or of
// the tape list (in tape order), and its number of pages. Empty, with the
// reason in error, when it cannot be made.
std::string ShowListPdf(const core::Catalogue& cat, const PaperSheet& paper, int& pages, std::string& error);
std::string TapeListPdf(const core::Catalogue& cat, const PaperSheet& paper, int& pages, std::string& error);

}  // namespace exchange
