// Shortening a notice to one row, the path first, and breaking a text into rows.
#include "platform/model/row_notice.h"

#include <cstdint>

namespace platform {
namespace {

constexpr const char* kEllipsis = "...";
constexpr std::size_t kEllipsisLength = 3;
// Black on white, as reverse video is on the PC.
constexpr std::uint8_t kNoticeAttribute = 0x70;

// Punctuation that ends a sentence part rather than the path before it.
bool TrailingMark(char c) { return c == ':' || c == ';' || c == ',' || c == '.'; }

}  // namespace

std::string FitOnRow(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  // The longest word that holds a '/'.
  std::size_t best = std::string::npos, best_length = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::size_t length = end - at;
    while (length > 0 && TrailingMark(text[at + length - 1])) --length;
    if (length > best_length && text.substr(at, length).find('/') != std::string::npos) {
      best = at;
      best_length = length;
    }
    at = end + 1;
  }
  std::string out = text;
  if (best != std::string::npos) {
    std::string path = text.substr(best, best_length);
    std::size_t excess = text.size() - width;
    std::size_t last = path.rfind('/');
    std::size_t cut = last;  // keep at least the last part
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos && slash < last;
         slash = path.find('/', slash + 1)) {
      if (kEllipsisLength + path.size() - slash + excess <= path.size()) {
        cut = slash;
        break;
      }
    }
    if (cut > kEllipsisLength) out.replace(best, cut, kEllipsis);
  }
  if (out.size() > width) out.resize(width);
  return out;
}

std::vector<std::string> BrokenIntoRows(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  while (text.size() > width) {
    std::size_t blank = text.rfind(' ', width);
    std::size_t end = blank == std::string_view::npos || blank == 0 ? width : blank;
    std::string_view row = text.substr(0, end);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    rows.emplace_back(row);
    text.remove_prefix(end);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  if (!text.empty() || rows.empty()) rows.emplace_back(text);
  return rows;
}

void StandingNotice::Raise(std::string_view text) {
  text_ = FitOnRow(std::string(text), kColumns);
  text_.resize(kColumns, ' ');
  shown_ = false;
}

void StandingNotice::BeforeShow(TextScreen& screen) {
  if (text_.empty()) return;
  if (screen.RowText(kRows) != text_) screen.PutText(kRows, 1, text_, kNoticeAttribute);
  shown_ = true;
}

void StandingNotice::KeyRead() {
  if (!shown_) return;
  text_.clear();
  shown_ = false;
}

}  // namespace platform
