// The cells shown and the runs of those that changed between two draws.
#include "platform/model/changed_cells.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Flattens the screen model into an array of cells as shown, then compares two such arrays row by
// row to find the runs a redraw must hand over. Nothing is kept between calls, so the caller
// supplies the cells last drawn; with no such cells to compare, whole rows can be listed instead.
static_assert(sizeof(Cell) == 2, "a row of cells is compared as bytes");

const Cell* RowOf(const ShownCells& cells, int row) { return cells.data() + (row - 1) * kColumns; }

}  // namespace

ShownCells ShownCellsOf(const TextScreen& screen, int notice_row) {
  ShownCells shown;
  for (int row = 1; row <= kRows; ++row) {
    // Rows count from 1, so a notice_row of 0 matches none; the last row is still copied to its
    // own place as well.
    auto cells = screen.RowCells(row == notice_row ? kRows : row);
    std::copy(cells.begin(), cells.end(), shown.begin() + (row - 1) * kColumns);
  }
  return shown;
}

std::vector<CellRun> ChangedCells(const ShownCells& drawn, const ShownCells& now, int rows) {
  std::vector<CellRun> runs;
  // Keeps the row pointers inside both arrays; zero or less gives no runs.
  rows = std::clamp(rows, 0, kRows);
  for (int row = 1; row <= rows; ++row) {
    const Cell* before = RowOf(drawn, row);
    const Cell* after = RowOf(now, row);
    // Most rows of a redraw are as they were: one comparison passes them.
    if (std::memcmp(before, after, kColumns * sizeof(Cell)) == 0) continue;
    for (int column = 0; column < kColumns;) {
      if (before[column] == after[column]) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kColumns && !(before[end] == after[end])) ++end;
      // Indices count from 0 but runs from 1: changes at indices 3 and 4 alone give end 5 and the
      // run {row, 4, 2}.
      runs.push_back({row, column + 1, end - column});
      column = end;
    }
  }
  return runs;
}

std::vector<CellRun> AllCells(int rows) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= std::clamp(rows, 0, kRows); ++row) runs.push_back({row, 1, kColumns});
  return runs;
}

}  // namespace platform
