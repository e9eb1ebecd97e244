// REELKP --import-csv FILE: a list of shows brought into the catalogue, all or
// nothing.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "exchange/import_rows.h"

namespace exchange {

struct ImportReport {
  std::vector<RowProblem> problems;  // every row that cannot be stored, in line order
  std::vector<ImportRow> added;      // the shows stored, each with its tape and start
  std::vector<int> placed_lines;     // the rows placed by the free-space search
  std::vector<ImportRow> converted;  // the rows whose title had to be changed into title characters
  std::vector<std::string> ignored;  // columns of the file the import does not use
  bool ok() const { return problems.empty(); }
};

// Adds the shows of the CSV text to cat, through the catalogue's edits. Rows
// with a tape and start go where they say; then the rows without, in file
// order, where FIND space would put a show of their length. On any problem
// nothing is added and every bad row is in the report.
ImportReport ImportShows(core::Catalogue& cat, std::string_view csv);

// The command on the catalogue of folder, the list read from file ("-" for
// in); returns the exit status.
int ImportCsv(const std::filesystem::path& folder, const std::string& file, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace exchange
