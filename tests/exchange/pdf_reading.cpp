// The poppler tools run on a PDF, and what they print taken apart.
#include "pdf_reading.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <regex>
#include <sstream>

#include "tests/support/rig.h"

namespace rktest {
namespace {

// Runs the poppler command-line tools through a shell and turns what they print into words, counts
// and flags. Each tool call goes through Output; WordsOnPage takes word positions from its text,
// and LinesIn can then set those words on a character grid. DrawPage differs in that its result
// comes from a picture file the tool writes. A tool that prints nothing usable gives no error
// here: the caller sees no words, a count of 0 or false.
std::string Decoded(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  // "&amp;" must stay last: "&amp;lt;" then ends as "&lt;", while an earlier turn would let it be
  // decoded twice, to "<".
  for (const auto& [from, to] : entities) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; ++at) {
      text.replace(at, std::strlen(from), to);
    }
  }
  return text;
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes of "é"
  // count once.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::string Output(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

bool HavePoppler() {
  for (const char* tool : {"pdftotext", "pdftoppm", "pdfinfo", "pdffonts"}) {
    if (Output(std::string("command -v ") + tool + " 2>/dev/null").empty()) return false;
  }
  return true;
}

std::vector<PdfWord> WordsOnPage(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  std::string html = Output("pdftotext -bbox -f " + n + " -l " + n + " " + Quoted(pdf) + " - 2>&1");
  // Only the left and top edges are captured. The text may stop at the next "<" because a "<"
  // within a word is printed as an entity.
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), Decoded((*it)[3])});
  }
  return words;
}

std::vector<std::string> LinesIn(const std::vector<PdfWord>& words, const exchange::Rectangle& box, double advance,
                                 double line_height) {
  std::vector<std::string> lines;
  for (const PdfWord& word : words) {
    // Left and top allow one point of slack, right and bottom none: a box at 72, 100 wide, takes x
    // from 71 up to but not including 172.
    if (word.x < box.x - 1 || word.x >= box.x + box.width || word.y < box.y - 1 || word.y >= box.y + box.height) {
      continue;
    }
    auto line = static_cast<std::size_t>((word.y - box.y) / line_height + 0.5);
    auto column = static_cast<std::size_t>((word.x - box.x) / advance + 0.5);
    if (lines.size() <= line) lines.resize(line + 1);
    std::string& at = lines[line];
    std::size_t have = Utf8Length(at);
    // A word whose column is already passed is appended with no blank.
    if (have < column) at += std::string(column - have, ' ');
    at += word.text;
  }
  return lines;
}

GreyPage DrawPage(const std::string& pdf, int page, int dpi, const std::string& stem) {
  const std::string n = std::to_string(page);
  Output("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + n + " -l " + n + " -singlefile " + Quoted(pdf) + " " +
         Quoted(stem));
  std::string bytes = ReadFile(stem + ".pgm");
  GreyPage grey;
  int maximum = 0, consumed = 0;
  // %n is not counted in the result, so a full header gives 3.
  if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &grey.width, &grey.height, &maximum, &consumed) != 3) return grey;
  // One blank byte parts the header from the pixels: after "P5\n10 20\n255" consumed is 12 and the
  // pixels start at 13.
  grey.pixels = bytes.substr(static_cast<std::size_t>(consumed) + 1);
  return grey;
}

int PageCount(const std::string& pdf) {
  std::string info = Output("pdfinfo " + Quoted(pdf));
  std::smatch match;
  return std::regex_search(info, match, std::regex("\nPages: +([0-9]+)\n")) ? std::stoi(match[1]) : 0;
}

bool FontsEmbedded(const std::string& pdf, std::string& fonts) {
  fonts = Output("pdffonts " + Quoted(pdf));
  std::size_t dashes = fonts.find("\n---");
  if (dashes == std::string::npos) return false;
  std::istringstream rows(fonts.substr(dashes + 1));
  std::string row;
  std::getline(rows, row);  // the dashes
  int count = 0;
  while (std::getline(rows, row)) {
    std::istringstream fields(row);
    // Fields are counted from the end because a font's type may itself be several words, such as
    // "CID TrueType".
    std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
    // From the end: ID, object, uni, sub, emb.
    if (field.size() < 6 || field[field.size() - 5] != "yes") return false;
    ++count;
  }
  return count > 0;
}

}  // namespace rktest
