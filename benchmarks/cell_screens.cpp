// The form and the report of the cell benchmarks, drawn with the screen
// model's own calls as a command draws them.
#include "benchmarks/cell_screens.h"

#include <string>

namespace bench {

platform::TextScreen FormScreen() {
  platform::TextScreen screen;
  screen.SetBackground(1);
  screen.SetForeground(14);
  screen.Clear();
  screen.SetBackground(4);
  screen.SetForeground(15);
  screen.Locate(2, 30);
  screen.Print("  RECORD A NEW SHOW  ");
  screen.SetBackground(1);
  screen.SetForeground(14);
  for (int row = 5; row <= 19; row += 2) {
    screen.Locate(row, 6);
    screen.Print("Tape " + std::to_string(row) + " has room from 0:" + std::to_string(10 + row) +
                 " for 1:" + std::to_string(20 + row) + " of recording.");
  }
  screen.Locate(22, 6);
  screen.Print("Title of the show: ");
  screen.SetForeground(15);
  screen.Print("The Big Slee");
  screen.SetCursorVisible(true);
  return screen;
}

platform::TextScreen TypedScreen() {
  platform::TextScreen screen = FormScreen();
  screen.Print("p");
  return screen;
}

// Made from the form, so that its version follows the form's, as the one
// screen of a program goes on from screen to screen.
platform::TextScreen ReportScreen() {
  platform::TextScreen screen = FormScreen();
  screen.SetBackground(0);
  screen.SetForeground(7);
  screen.Clear();
  for (int row = 1; row <= 23; ++row) {
    screen.Locate(row, 1);
    screen.SetForeground(row % 4 == 0 ? 11 : 7);
    screen.Print(std::to_string(100 + row) + "  A show recorded on tape " + std::to_string(row) + ", " +
                 std::to_string(row % 3 + 1) + ":" + std::to_string(10 + row) + " long, in category " +
                 std::to_string(row % 5));
  }
  screen.SetForeground(0);
  screen.SetBackground(7);
  screen.Locate(25, 1);
  screen.Print("[ Press any key to continue ]");
  screen.SetCursorVisible(false);
  return screen;
}

}  // namespace bench
