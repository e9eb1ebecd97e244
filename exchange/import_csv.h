// REELKP --import-csv FILE: a list of shows brought into the catalogue, all or
// nothing unless asked to store what can be stored.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "exchange/import_rows.h"
#include "platform/system/safe_file.h"

namespace exchange {

struct ImportReport {
  // Every row that cannot be stored, in line order; with a whole-file problem
  // (not CSV, a header that will not do) only those.
  std::vector<RowProblem> problems;
  bool file_refused = false;              // a problem of the whole file
  bool skip_bad_rows = false;             // the other rows are stored all the same
  int rows_left_out = 0;                  // the rows that problems stand for
  std::vector<ImportRow> added;           // the shows stored, each with its tape and start, in line order
  std::vector<int> placed_lines;          // the rows placed by the free-space search
  std::vector<int> placed_on_tape_lines;  // the rows with a tape alone, placed on it
  Columns columns;                        // which column fed each field, and those not used
  // The catalogue takes the shows: nothing stands in the way, or what does is left out.
  bool ok() const { return !file_refused && (problems.empty() || (skip_bad_rows && !added.empty())); }
};

// Adds the shows of the CSV text to cat, through the catalogue's edits. Rows
// with a tape and start go where they say; then those with a tape alone, on
// it, and those without, anywhere, each in file order where FIND space would
// put a show of their length. On any problem nothing is added and every bad
// row is in the report, unless options.skip_bad_rows.
ImportReport ImportShows(core::Catalogue& cat, std::string_view csv, const ImportOptions& options = {});

// The command on the catalogue of folder, the list read from file ("-" for
// in); returns the exit status: 0 with every show stored, 1 with none, 3 with
// some rows left out. The file is read through files.
int ImportCsv(const std::filesystem::path& folder, const std::string& file, const ImportOptions& options,
              std::istream& in, std::ostream& out, std::ostream& err,
              platform::FileOps& files = platform::SystemFileOps());

}  // namespace exchange
