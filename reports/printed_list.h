// The pieces every printed list and every screen list of shows is made of:
// lines to the printer with CR LF, texts placed at a column, the closing form feed.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace reports {

// The column at which a show line carries its category tag.
inline constexpr int kTagColumn = 73;

// One line to the printer, ended by CR LF.
void SendLine(console::Console& con, std::string_view text = {});
// The form feed on a line of its own that ends every printed list.
void EndPrintedList(console::Console& con);

// The text preceded by blanks so that it starts at the column.
std::string AtColumn(int column, std::string_view text);
// The line filled with blanks up to the tag column, then the tag.
std::string WithTag(std::string line, std::string_view tag);

}  // namespace reports
