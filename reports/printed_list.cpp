// Printed lines, columns and the form feed shared by the lists.
#include "reports/printed_list.h"

namespace reports {

void SendLine(console::Console& con, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  con.printer().Send(line);
}

void EndPrintedList(console::Console& con) { con.printer().Send("\f\r\n"); }

std::string AtColumn(int column, std::string_view text) {
  std::string line(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
  line += text;
  return line;
}

std::string WithTag(std::string line, std::string_view tag) {
  if (line.size() < kTagColumn - 1) line.resize(kTagColumn - 1, ' ');
  line += tag;
  return line;
}

}  // namespace reports
