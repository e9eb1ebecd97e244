// rk-memory-floor: the least a full-screen terminal program takes, against
// which REELKP's start is measured: it opens the terminal with ncurses, draws
// one full screen of 80 x 25 characters and ends.
#include <curses.h>
#include <unistd.h>

int main() {
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  set_term(screen);
  raw();
  noecho();
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) mvaddch(row, column, static_cast<chtype>('A' + (row + column) % 26));
  refresh();
  endwin();
  delscreen(screen);
  return 0;
}
