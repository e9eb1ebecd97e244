// The rows of a list of shows to import, read against a catalogue: the header
// names the columns (the export's names, or those people's files use, in any
// order and case), and each row gives a show, with its tape and start, its
// tape alone, or neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "exchange/import_columns.h"

namespace exchange {

// What the command line asks of an import.
struct ImportOptions {
  std::vector<ColumnChoice> columns;  // --column FIELD=HEADER
  int default_category = 0;           // --default-category N for rows without one; 0 for none
  bool dry_run = false;               // --dry-run: everything but the save
  bool skip_bad_rows = false;         // --skip-bad-rows: store what can be stored
};

struct ImportRow {
  int line = 0;
  std::string title;         // title characters, at most 28
  std::string given_title;   // as the file has it, when the title is not that
  std::string title_change;  // how it was changed, when it was
  int category = 0;          // 1 to 4
  std::optional<int> tape;   // without a tape, placed by the free-space search
  std::optional<int> start;  // in Slots; without it, placed on the tape
  int length = 0;            // in Slots
  std::string given_length;  // as the file has it, when it was rounded up to whole Slots
};

struct RowProblem {
  int line = 0;
  std::string reason;
};

struct ImportRows {
  std::vector<ImportRow> rows;       // the rows that can be stored, in file order
  std::vector<RowProblem> problems;  // every row that cannot
  // Why the file cannot be read at all (not CSV, a header that will not do).
  std::vector<RowProblem> file_problems;
  Columns columns;
};

// Reads the CSV text against cat: every row checked on its own (the title,
// the category by number, name or tag, the keeper column as yes or no, the
// times, the tape in use, the show on the tape). Overlaps, room and places
// are left to the import.
ImportRows ReadImportRows(const core::Catalogue& cat, std::string_view csv, const ImportOptions& options);

// The categories a field names: the one of its number, 1 to 4; otherwise
// every category whose name or tag it is, in any case (more than one when
// their labels are alike).
std::vector<int> CategoriesNamed(const core::Catalogue& cat, std::string_view text);

}  // namespace exchange
