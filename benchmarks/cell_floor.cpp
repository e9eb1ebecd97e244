// rk-cell-floor: the least ncurses work a change of screen takes, against
// which the renderer's drawing is measured. It draws the form of
// cell_screens.h, then changes the cells that differ in the next screen and
// refreshes.
//   rk-cell-floor one    the next screen is the form with one character typed
//   rk-cell-floor full   the next screen is the report, every cell changed
// Everything but that change is set up beforehand: the colour pairs, each
// cell as ncurses holds it, which cells change. Run under callgrind with
// --toggle-collect='*MeasuredChange*' only the change is counted.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "benchmarks/cell_screens.h"
#include "platform/model/cp437.h"
#include "platform/model/terminal_colours.h"

namespace {

using platform::kColumns;
using platform::kRows;

// A run of cells of one row that the change hands to ncurses at once.
struct Run {
  int y, x;
  std::vector<cchar_t> cells;
};

// The cells of a screen as ncurses holds them, in the PC's colours.
class Cells {
 public:
  cchar_t Of(const platform::Cell& cell) {
    platform::CellLook look = platform::LookOf(cell.attr, platform::DepthFor(COLORS, false));
    auto key = std::make_pair(look.foreground, look.background);
    auto found = pairs_.find(key);
    if (found == pairs_.end()) {
      int pair = static_cast<int>(pairs_.size()) + 1;
      init_extended_pair(pair, look.foreground, look.background);
      found = pairs_.emplace(key, pair).first;
    }
    wchar_t text[2] = {static_cast<wchar_t>(platform::Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t out;
    setcchar(&out, text, look.bold ? A_BOLD : A_NORMAL, 0, &found->second);
    return out;
  }

 private:
  std::map<std::pair<int, int>, int> pairs_;
};

void Put(const std::vector<Run>& runs) {
  for (const Run& run : runs) mvadd_wchnstr(run.y, run.x, run.cells.data(), static_cast<int>(run.cells.size()));
}

[[gnu::noinline]] void MeasuredChange(const std::vector<Run>& changes, const platform::TextScreen& next) {
  Put(changes);
  if (next.CursorVisible()) move(next.CursorRow() - 1, next.CursorColumn() - 1);
  curs_set(next.CursorVisible() ? 1 : 0);
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  bool full = argc == 2 && std::strcmp(argv[1], "full") == 0;
  if (!full && !(argc == 2 && std::strcmp(argv[1], "one") == 0)) return 2;
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  set_term(screen);
  raw();
  noecho();
  start_color();
  platform::TextScreen form = bench::FormScreen();
  platform::TextScreen next = full ? bench::ReportScreen() : bench::TypedScreen();
  Cells cells;
  std::vector<Run> first, changes;
  for (int row = 1; row <= kRows; ++row) {
    first.push_back({row - 1, 0, {}});
    for (int column = 1; column <= kColumns; ++column) {
      first.back().cells.push_back(cells.Of(form.At(row, column)));
      const platform::Cell& before = form.At(row, column);
      const platform::Cell& after = next.At(row, column);
      if (before.ch == after.ch && before.attr == after.attr) continue;
      bool goes_on = !changes.empty() && changes.back().y == row - 1 &&
                     changes.back().x + static_cast<int>(changes.back().cells.size()) == column - 1;
      if (!goes_on) changes.push_back({row - 1, column - 1, {}});
      changes.back().cells.push_back(cells.Of(after));
    }
  }
  Put(first);
  move(form.CursorRow() - 1, form.CursorColumn() - 1);
  curs_set(1);
  refresh();
  MeasuredChange(changes, next);
  endwin();
  delscreen(screen);
  return 0;
}
