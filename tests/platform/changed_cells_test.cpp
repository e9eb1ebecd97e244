// The cells a redraw hands to the terminal: the runs that changed between two
// screens, and the rows a terminal shows with a notice standing in for one.
#include "platform/model/changed_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::CellRun;
using platform::ShownCells;

// Rows and columns count from 1 and the cells lie row after row, so row 22, column 37 is index 21
// * 80 + 36 = 1716. The reference lets a test change the cell in place.
platform::Cell& At(ShownCells& cells, int row, int column) {
  return cells[static_cast<std::size_t>((row - 1) * platform::kColumns + column - 1)];
}

// A screen of letters in several colours, so that a change of a cell to
// another cell of the same screen can be seen.
ShownCells Letters() {
  ShownCells cells;
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      // Neighbouring cells in a row or column always differ in letter. The characters are capitals
      // and the colours 0x1E to 0x20, so the '-', 'p', 0x4F and 0x70 used below are a change
      // wherever they are put.
      At(cells, row, column) = {static_cast<std::uint8_t>('A' + (row + column) % 26),
                                static_cast<std::uint8_t>(0x1E + row % 3)};
    }
  }
  return cells;
}

TEST(ChangedCells, RunsOfTheCellsThatDifferRowByRowFromTheLeft) {
  struct Case {
    const char* what;
    std::function<void(ShownCells&)> change;
    int rows;
    // A run is its row, its first column and its length: columns 10 to 14 of row 7 are {7, 10, 5}.
    std::vector<CellRun> runs;
  } cases[] = {
      {"nothing changed", [](ShownCells&) {}, 25, {}},
      {"one character typed", [](ShownCells& c) { At(c, 22, 37).ch = 'p'; }, 25, {{22, 37, 1}}},
      {"only the colour of a cell", [](ShownCells& c) { At(c, 3, 5).attr = 0x4F; }, 25, {{3, 5, 1}}},
      {"neighbours are one run",
       [](ShownCells& c) {
         for (int column = 10; column <= 14; ++column) At(c, 7, column).ch = '-';
       },
       25,
       {{7, 10, 5}}},
      {"a cell as it was parts two runs",
       [](ShownCells& c) {
         // Column 11 between them is unchanged, and a run does not bridge even one such cell.
         At(c, 7, 10).ch = '-';
         At(c, 7, 12).ch = '-';
       },
       25,
       {{7, 10, 1}, {7, 12, 1}}},
      {"the first and last cells of a row",
       [](ShownCells& c) {
         At(c, 1, 1).ch = '-';
         At(c, 1, 80).ch = '-';
       },
       25,
       {{1, 1, 1}, {1, 80, 1}}},
      {"a run ends with its row",
       [](ShownCells& c) {
         // These two cells are adjacent in the array, at indexes 319 and 320, but a run may not
         // cross from one row into the next.
         At(c, 4, 80).ch = '-';
         At(c, 5, 1).ch = '-';
       },
       25,
       {{4, 80, 1}, {5, 1, 1}}},
      {"a whole row, and rows top to bottom",
       [](ShownCells& c) {
         // Row 9 is changed before row 2, yet row 2 must come first: the order is that of the
         // screen, not of the changes.
         At(c, 9, 40).ch = '-';
         for (int column = 1; column <= 80; ++column) At(c, 2, column).attr = 0x70;
       },
       25,
       {{2, 1, 80}, {9, 40, 1}}},
      {"rows the terminal does not show are left out",
       [](ShownCells& c) {
         At(c, 24, 1).ch = '-';
         At(c, 25, 1).ch = '-';
       },
       24,
       {{24, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both screens start out equal, so the runs come from the case's change alone.
    ShownCells drawn = Letters(), now = Letters();
    c.change(now);
    EXPECT_EQ(platform::ChangedCells(drawn, now, c.rows), c.runs);
  }
}

TEST(ChangedCells, EveryCellOfAnotherScreenIsHandedOverAsAllCellsWouldBe) {
  ShownCells drawn = Letters(), now = Letters();
  // Each letter moves on by one and Z goes back to A, so no cell keeps its character, and each row
  // becomes a single run of 80.
  for (platform::Cell& cell : now) cell.ch = cell.ch == 'Z' ? 'A' : static_cast<std::uint8_t>(cell.ch + 1);
  EXPECT_EQ(platform::ChangedCells(drawn, now, 25), platform::AllCells(25));
  EXPECT_EQ(platform::AllCells(24).size(), 24u);
  EXPECT_EQ(platform::AllCells(24).back(), (CellRun{24, 1, 80}));
}

TEST(ShownCellsOf, RowTwentyFiveStandsInForTheNoticeRowOnly) {
  platform::TextScreen screen;
  screen.Locate(3, 1);
  screen.Print("menu");
  screen.PutText(25, 1, "Printer: lost.", 0x70);
  // 0 matches no row, so the screen is shown as it is. 3 covers the row that holds "menu", and 24
  // is the last row of a 24-row terminal.
  for (int notice_row : {0, 3, 24}) {
    SCOPED_TRACE(notice_row);
    ShownCells shown = platform::ShownCellsOf(screen, notice_row);
    for (int row = 1; row <= platform::kRows; ++row) {
      // Only the notice row is read from row 25. Row 25 still shows its own text as well.
      int from = row == notice_row ? platform::kRows : row;
      for (int column = 1; column <= platform::kColumns; ++column) {
        ASSERT_EQ(At(shown, row, column), screen.At(from, column)) << "row " << row << ", column " << column;
      }
    }
  }
}

}  // namespace
