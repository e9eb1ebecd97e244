// The rows of a list of shows to import, read against a catalogue: the header
// names the columns (those the CSV export writes, in any order and case), and
// each row gives a show, its tape and start or neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"

namespace exchange {

struct ImportRow {
  int line = 0;
  std::string title;         // title characters, at most 28
  std::string given_title;   // as the file has it, when it had to be changed
  int category = 0;          // 1 to 4
  std::optional<int> tape;   // with start, or neither: placed by the free-space search
  std::optional<int> start;  // in Slots
  int length = 0;            // in Slots
};

struct RowProblem {
  int line = 0;
  std::string reason;
};

struct ImportRows {
  std::vector<ImportRow> rows;       // the rows that can be stored, in file order
  std::vector<RowProblem> problems;  // every row that cannot, and a header that will not do
  std::vector<std::string> ignored;  // columns the import does not use
};

// Reads the CSV text against cat: every row checked on its own (the title,
// the category by number, name or tag, the keeper column as yes or no, times
// as H:MM or minutes on the five-minute grid, the tape in use, the show on
// the tape). Overlaps and room are left to the import.
ImportRows ReadImportRows(const core::Catalogue& cat, std::string_view csv);

// The categories a field names: the one of its number, 1 to 4; otherwise
// every category whose name or tag it is, in any case (more than one when
// their labels are alike).
std::vector<int> CategoriesNamed(const core::Catalogue& cat, std::string_view text);

// Minutes as H:MM or a whole number of minutes, as Slots; why not, otherwise.
std::optional<int> SlotsOfTime(std::string_view text, std::string& problem);

}  // namespace exchange
