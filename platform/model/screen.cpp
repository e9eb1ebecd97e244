// The text screen model: cursor movement, wrapping and scrolling of the PC screen.
#include "platform/model/screen.h"

#include <algorithm>

namespace platform {

// Keeps the text screen as one array of cells with a cursor and current colours. Print writes at
// the cursor and calls NewLine to wrap, which calls Scroll on row 24; PutText writes cells without
// moving the cursor. Rows and columns count from 1, and the public calls that take them clamp
// them. Each public change raises version_, even when the cells end up the same.
TextScreen::TextScreen() { Clear(); }

std::uint8_t TextScreen::CurrentAttribute() const { return static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 15) << 4)); }

// Does no clamping, so callers must pass values in range: (1, 1) is index 0 and (25, 80) is index
// 1999.
Cell& TextScreen::CellAt(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

const Cell& TextScreen::At(int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

std::span<const Cell, kColumns> TextScreen::RowCells(int row) const {
  // The span looks into the live cells: later changes show through it, and it must not outlive the
  // screen.
  return std::span<const Cell, kColumns>(&At(row, 1), kColumns);
}

void TextScreen::Clear() {
  cells_.fill(Cell{' ', CurrentAttribute()});
  row_ = 1;
  column_ = 1;
  pending_wrap_ = false;
  ++version_;
}

void TextScreen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  pending_wrap_ = false;
  ++version_;
}

void TextScreen::Scroll() {
  // Rows 2 to 24 move up one; copying forwards suits the overlap because the target starts before
  // the source. Row 25 is left alone.
  std::copy(cells_.begin() + kColumns, cells_.begin() + kScrollRows * kColumns, cells_.begin());
  std::fill(cells_.begin() + (kScrollRows - 1) * kColumns, cells_.begin() + kScrollRows * kColumns,
            Cell{' ', CurrentAttribute()});
}

void TextScreen::NewLine() {
  // Dropping the pending wrap makes a line end after 80 characters move down one row, not two.
  pending_wrap_ = false;
  column_ = 1;
  if (row_ >= kScrollRows) {
    if (row_ == kScrollRows) Scroll();
    // Row 25 is outside the scrolling area; a line end there stays on row 25.
  } else {
    ++row_;
  }
  ++version_;
}

void TextScreen::Print(std::string_view text) {
  for (char c : text) {
    // Wrapping waits for the next character, so filling row 24 to column 80 does not scroll by
    // itself.
    if (pending_wrap_) NewLine();
    CellAt(row_, column_) = Cell{static_cast<std::uint8_t>(c), CurrentAttribute()};
    if (column_ == kColumns) {
      pending_wrap_ = true;
    } else {
      ++column_;
    }
  }
  ++version_;
}

void TextScreen::PutText(int row, int column, std::string_view text, std::uint8_t attr) {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  for (char c : text) {
    if (column > kColumns) break;
    CellAt(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
  }
  ++version_;
}

void TextScreen::SetForeground(int colour) {
  fg_ = colour & 15;
  ++version_;
}
void TextScreen::SetBackground(int colour) {
  bg_ = colour & 15;
  ++version_;
}
void TextScreen::SetBorder(int colour) {
  border_ = colour & 15;
  ++version_;
}
void TextScreen::SetCursorVisible(bool visible) {
  cursor_visible_ = visible;
  ++version_;
}

std::string TextScreen::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) text[static_cast<std::size_t>(c - 1)] = static_cast<char>(At(row, c).ch);
  return text;
}

std::string TextScreen::TrimmedRow(int row) const {
  std::string text = RowText(row);
  // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TextScreen::Dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    if (r < 10) out += ' ';
    out += std::to_string(r) + "|" + TrimmedRow(r) + "\n";
  }
  return out;
}

}  // namespace platform
