// Reading a data file item by item, one item a line, with every problem noted
// against its line; and how the problem messages show what they found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files.h"

namespace core {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits a whole number may have; every number of the files has fewer.
inline constexpr std::size_t kMostDigits = 9;
// A line the reader takes at all; the longest line of the files is 80 bytes.
inline constexpr std::size_t kLongestLine = 1024;

// A piece of a file as a message shows it: quoted, short, anything but plain
// ASCII as "?", so that the message reads the same on every terminal.
std::string Shown(std::string_view text);
// One character as a message names it: 'x', or its code when it is no plain character.
std::string Quote(char c);

// What an item is, as a message names it ("show record 12"); put together only
// when there is a problem to tell, since most readings have none.
struct ItemName {
  ItemName(const char* fixed) : text(fixed) {}  // NOLINT: a fixed name reads as a text
  ItemName(const char* before, int n, const char* rest = "") : text(before), number(n), after(rest) {}
  std::string Text() const { return text + (number >= 0 ? std::to_string(number) : std::string()) + after; }

  const char* text;
  int number = -1;
  const char* after = "";
};

// Takes the items of one file in order, one a line, noting what is wrong. A
// Ctrl+Z ends the text; a missing item is noted once, where the file ends.
class ItemReader {
 public:
  ItemReader(const char* file, std::string_view text, LoadReport& report);

  // The line the next item comes from.
  int Line() const { return static_cast<int>(next_) + 1; }
  bool Ended() const { return ended_; }

  void Problem(int line, const std::string& message) { report_.problems.push_back({file_, line, message}); }

  // A whole number (blanks around it and a sign allowed).
  std::optional<long long> Integer(const ItemName& what);
  // A whole number from low to high.
  std::optional<int> Integer(const ItemName& what, int low, int high);
  // The line without its blanks at either end.
  std::optional<std::string> Plain(const ItemName& what);
  // The text between double quotes, with nothing but blanks around them.
  std::optional<std::string> Quoted(const ItemName& what);

 private:
  std::optional<std::string_view> Next(const ItemName& what);

  const char* file_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  bool ended_ = false;
  LoadReport& report_;
};

}  // namespace core
