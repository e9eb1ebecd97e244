// The item reader and the texts of its messages.
#include "core/item_reader.h"

#include <algorithm>

namespace core {
namespace {

// Cuts a text into lines and turns them, one by one, into numbers or strings, noting failures in a
// LoadReport. Integer, Plain and Quoted all fetch their line through Next, which moves on even
// when the line proves unusable, so a caller can go on to the following item after a nullopt.
// Problems found after the fetch are therefore reported at Line() - 1. The lines are views into
// the caller's text, which must outlive the reader.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // Ctrl+Z marks the end of a text file; nothing after it is read.
  if (std::size_t eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are kept, so an index here plus one is the line number in the file. A newline at
    // the very end adds no line: "a\nb\n" gives two.
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string shown = "\"";
  // A text of exactly 24 characters is shown whole; from 25 on it is cut at 24 and closed with
  // dots.
  for (std::size_t i = 0; i < text.size() && i < 24; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    shown += c < 32 || c >= 127 ? '?' : static_cast<char>(c);
  }
  return shown + (text.size() > 24 ? "...\"" : "\"");
}

std::string Quote(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u == 127) return "the control code " + std::to_string(u);
  if (u > 127) return "the character code " + std::to_string(u);
  return std::string("'") + c + "'";
}

ItemReader::ItemReader(const char* file, std::string_view text, LoadReport& report)
    : file_(file), lines_(SplitLines(text)), report_(report) {}

std::optional<long long> ItemReader::Integer(const ItemName& what) {
  std::optional<std::string_view> line = Next(what);
  if (!line) return std::nullopt;
  std::string_view s = *line;
  // On a blank line the search gives npos, which min turns into the end of the line, so no digits
  // are found and the line is refused below.
  std::size_t i = std::min(s.find_first_not_of(' '), s.size());
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::size_t first = i;
  // The loop stops after kMostDigits digits, so value is at most 999999999 and cannot overflow.
  long long value = 0;
  while (i < s.size() && IsDigit(s[i]) && i - first < kMostDigits) value = value * 10 + (s[i++] - '0');
  // Measures the whole run of digits, beyond where the loop stopped. Twelve digits alone on the
  // line get the message about too many digits; twelve followed by a letter fall through to the
  // general one.
  std::size_t digits_end = std::min(s.find_first_not_of("0123456789", first), s.size());
  if (digits_end - first > kMostDigits && s.find_first_not_of(' ', digits_end) == std::string_view::npos) {
    Problem(Line() - 1, what.Text() + ": the number " + Shown(s.substr(first, digits_end - first)) + " has " +
                            std::to_string(digits_end - first) + " digits, too many for any number here (at most " +
                            std::to_string(kMostDigits) + ")");
    return std::nullopt;
  }
  // At least one digit and nothing but blanks after it: "-", "- 5" and "12 34" all fail.
  bool digits_only = i > first && s.find_first_not_of(' ', i) == std::string_view::npos;
  if (!digits_only) {
    Problem(Line() - 1, what.Text() + ": expected a whole number, found " + Shown(s));
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<int> ItemReader::Integer(const ItemName& what, int low, int high) {
  std::optional<long long> value = Integer(what);
  if (!value) return std::nullopt;
  // The test is made on the long long, before the cast, so the value is known to fit an int when
  // it is narrowed.
  if (*value < low || *value > high) {
    Problem(Line() - 1, what.Text() + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                            std::to_string(*value));
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<std::string> ItemReader::Plain(const ItemName& what) {
  std::optional<std::string_view> line = Next(what);
  if (!line) return std::nullopt;
  std::string_view s = *line;
  std::size_t first = s.find_first_not_of(' ');
  // A blank line is an empty string, not a failure; nullopt is kept for a line that is missing or
  // too long.
  if (first == std::string_view::npos) return std::string();
  std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::optional<std::string> ItemReader::Quoted(const ItemName& what) {
  std::optional<std::string_view> line = Next(what);
  if (!line) return std::nullopt;
  std::string_view s = *line;
  std::size_t open = s.find_first_not_of(' ');
  if (open == std::string_view::npos || s[open] != '"') {
    Problem(Line() - 1, what.Text() + ": expected a text in double quotes, found " + Shown(s));
    return std::nullopt;
  }
  // There is no escape for a quote inside the text: "A"B" closes after A and is refused for what
  // follows. Two quotes side by side give an empty string.
  std::size_t close = s.find('"', open + 1);
  if (close == std::string_view::npos) {
    Problem(Line() - 1, what.Text() + ": the closing double quote is missing");
    return std::nullopt;
  }
  if (s.find_first_not_of(' ', close + 1) != std::string_view::npos) {
    Problem(Line() - 1, what.Text() + ": unexpected text after the closing double quote");
    return std::nullopt;
  }
  return std::string(s.substr(open + 1, close - open - 1));
}

std::optional<std::string_view> ItemReader::Next(const ItemName& what) {
  if (next_ >= lines_.size()) {
    if (!ended_) Problem(Line(), "the file ends early: " + what.Text() + " is missing");
    ended_ = true;
    return std::nullopt;
  }
  // The position advances before the length is tested, so an overlong line is used up and the next
  // call reads the one after it.
  std::string_view line = lines_[next_++];
  if (line.size() > kLongestLine) {
    Problem(Line() - 1, what.Text() + ": the line is longer than " + std::to_string(kLongestLine) +
                            " bytes, far longer than any line of the file");
    return std::nullopt;
  }
  return line;
}

}  // namespace core
