// Taking back what an entry routine has echoed on the current row.
#pragma once

#include <string>

#include "console/console.h"

namespace entry {

// Moves back `columns` columns, blanks them and moves back again.
inline void EraseBack(console::Console& con, int columns) {
  int row = con.Row(), column = con.Column() - columns;
  con.Locate(row, column);
  con.Print(std::string(static_cast<std::size_t>(columns), ' '));
  con.Locate(row, column);
}

}  // namespace entry
