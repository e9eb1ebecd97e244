// A tape's label on the printer: six lines, titles one or two to a line.
#include "entry/tape_label.h"

#include <vector>

#include "entry/tape_listing.h"
#include "platform/model/number_text.h"

namespace entry {

// The first pass collects this tape's titles; their number then picks the layout under the
// heading: up to three stand whole on a line each, more go two to a line, cut to 21 characters.
std::vector<std::string> TapeLabelLines(const core::Catalogue& cat, int tape) {
  constexpr int kLines = 6;
  std::vector<std::string> titles;  // the 28-character title fields, in table order
  for (const core::ShowRecord& record : cat.ShowTable()) {
    // A show of this tape behind a later tape's show would be missed here, hence the need for tape
    // order.
    if (record.IsVacant() || record.Tape() > tape) break;
    if (record.Tape() == tape) titles.push_back(record.Title());
  }
  if (titles.empty()) return {};

  std::vector<std::string> lines{std::string(19, ' ') + "TAPE " + platform::TwoDigitText(tape)};
  if (titles.size() <= 3) {
    for (const std::string& title : titles) lines.push_back(title);
  } else {
    std::string line;
    for (std::size_t i = 0; i < titles.size() && i < 6; ++i) {
      if (i % 2 == 0) {
        line = titles[i].substr(0, 21) + " ";
      } else if (i == 5 && titles.size() > 6) {
        // The sixth title gives up two more characters, and "etc." stands for the seventh and
        // later ones.
        lines.push_back(line + titles[i].substr(0, 19) + " etc.");
        line.clear();
      } else {
        lines.push_back(line + "  " + titles[i].substr(0, 21));
        line.clear();
      }
    }
    // Five titles leave the fifth waiting here without a partner.
    if (!line.empty()) lines.push_back(line);
  }
  // The heading and at most three title lines are filled up with empty ones.
  lines.resize(kLines);
  return lines;
}

void PrintTapeLabel(console::Console& con, const core::Catalogue& cat, int tape) {
  std::string bytes;
  for (const std::string& line : TapeLabelLines(cat, tape)) bytes += line + "\r\n";
  if (!bytes.empty()) con.printer().Send(bytes);
}

}  // namespace entry
