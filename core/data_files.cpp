// The texts of VAR.DAT and COUNTERS.DAT.
#include "core/data_files.h"

#include "platform/model/number_text.h"

namespace core {
namespace {

// Written out in full, so the text has the same bytes on every platform; the file must then be
// written without newline translation.
constexpr const char* kLineEnd = "\r\n";

void Integer(std::string& out, long long n) { out += platform::NumberItem(n) + kLineEnd; }
void Plain(std::string& out, const std::string& text) { out += text + kLineEnd; }
// Nothing is escaped: a double quote inside the text would end the item early, which is why titles
// and labels may not hold one.
void Quoted(std::string& out, const std::string& text) { out += "\"" + text + "\"" + kLineEnd; }

}  // namespace

std::string FileProblem::Text() const {
  return file + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + message;
}

std::string LoadReport::Text() const {
  std::string text;
  for (const auto& p : problems) text += p.Text() + "\n";
  return text;
}

// The sequence is the file format: the reader takes the items in this same order and names header
// problems by fixed line numbers.
std::string VarDatText(const Catalogue& cat) {
  std::string out;
  for (int c = 1; c <= kCategories; ++c) {
    Integer(out, cat.CategoryCount(c));
    Integer(out, cat.CategorySlots(c));
  }
  Integer(out, cat.FreeSlotTotal());
  Integer(out, cat.TapesInUse());
  Plain(out, cat.CurrentDate());
  Integer(out, cat.TapeCapacity());
  Plain(out, cat.EmptyTapeText());
  for (int t = 1; t <= MaxTapes; ++t) {
    const std::string& record = cat.TapeTable()[static_cast<std::size_t>(t)];
    if (cat.TapeCapacity() <= kLongestOneLineCapacity) {
      Plain(out, record);
    } else {
      Plain(out, record.substr(0, kFirstTapeLineLength));
      // A record shorter than 50 characters still gets an empty second line, since substr past the
      // end would throw and a missing line would shift every later item.
      Plain(out, record.size() > kFirstTapeLineLength ? record.substr(kFirstTapeLineLength) : std::string());
    }
  }
  // Vacant records are written too, so there are 301 lines here however few shows exist.
  for (const ShowRecord& record : cat.ShowTable()) Quoted(out, record.Text());
  for (int i = 1; i <= kLabels; ++i) Quoted(out, cat.LabelTable(i));
  return out;
}

std::string CounterFileText(const Catalogue& cat) {
  std::string out;
  for (int k = 1; k <= cat.TapeCapacity() && k <= kMostTapeCapacity; ++k) Integer(out, cat.CounterTable(k));
  return out;
}

}  // namespace core
