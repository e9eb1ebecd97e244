// What a terminal shows of the screen model, and which of its cells must be
// handed to the terminal again: a redraw hands over only the cells that
// changed since the last one, not the whole screen.
#pragma once

#include <array>
#include <vector>

#include "platform/model/screen.h"

namespace platform {

// The cells a terminal shows, row by row: the model's, except that a notice
// from row 25 may stand in for a row on a terminal too short for row 25.
using ShownCells = std::array<Cell, kRows * kColumns>;

// The model's cells as shown, with row 25 standing in for `notice_row`
// (0: none).
ShownCells ShownCellsOf(const TextScreen& screen, int notice_row);

// Consecutive cells of one row, from `column` on (rows and columns from 1).
struct CellRun {
  int row = 1;
  int column = 1;
  int count = 0;
  bool operator==(const CellRun&) const = default;
};

// The runs of cells in rows 1 to `rows` of `now` that differ from `drawn`,
// top to bottom and left to right; each run as long as it can be.
std::vector<CellRun> ChangedCells(const ShownCells& drawn, const ShownCells& now, int rows);

// Every cell of rows 1 to `rows`, a run a row: what a redraw from scratch hands over.
std::vector<CellRun> AllCells(int rows);

}  // namespace platform
