// The PC text screen as plain data: 25 rows of 80 cells, each a code page 437
// character and a colour attribute, with the cursor and the colours in force.
// It makes no terminal calls; a renderer draws it, tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollRows = 24;  // text scrolls within rows 1 to 24

struct Cell {
  std::uint8_t ch = ' ';     // code page 437
  std::uint8_t attr = 0x07;  // foreground + 16 * background
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Clears every cell in the current colours; the cursor goes to row 1, column 1.
  void Clear();
  // Moves the cursor; rows 1-25, columns 1-80 (out-of-range values are clamped).
  void Locate(int row, int column);
  // Writes code page 437 bytes at the cursor. After column 80 the cursor stays
  // pending, so the next character (not a line end) wraps to the next row.
  void Print(std::string_view text);
  // Column 1 of the next row, scrolling rows 1-24 when it passes row 24.
  void NewLine();

  void SetForeground(int colour);
  void SetBackground(int colour);
  void SetBorder(int colour);
  int Foreground() const { return fg_; }
  int Border() const { return border_; }
  std::uint8_t CurrentAttribute() const;

  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursor_visible_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  // True after a character was written at column 80: the cursor stays there
  // until the next character, which goes to column 1 of the next row.
  bool PendingWrap() const { return pending_wrap_; }

  // Writes code page 437 bytes in one attribute from (row, column) to the end
  // of that row at most, leaving the cursor and the colours alone: a backend's
  // notice on row 25, which the programs never use.
  void PutText(int row, int column, std::string_view text, std::uint8_t attr);

  const Cell& At(int row, int column) const;
  // The 80 cells of a row (rows 1-25; out-of-range values are clamped).
  std::span<const Cell, kColumns> RowCells(int row) const;
  std::uint8_t AttributeAt(int row, int column) const { return At(row, column).attr; }
  // The 80 characters of a row, as code page 437 bytes.
  std::string RowText(int row) const;
  // The row without its trailing blanks.
  std::string TrimmedRow(int row) const;
  // All 25 rows, trimmed, joined by '\n' (for test failure messages).
  std::string Dump() const;

  // Bumped by every change; a renderer redraws only when it moved.
  std::uint64_t Version() const { return version_; }

 private:
  void Scroll();
  Cell& CellAt(int row, int column);

  std::array<Cell, kRows * kColumns> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  bool cursor_visible_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace platform
