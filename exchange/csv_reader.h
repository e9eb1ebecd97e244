// CSV text read into rows of fields, as spreadsheets and the export write it:
// fields separated by commas (or by semicolons, when the first line has no
// comma but a semicolon), quoted fields that may hold the separator, doubled
// quotes and line breaks, rows ended by CR LF, LF or CR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct CsvField {
  std::string text;
  // As the file has it, blanks at either end included; a quoted one without
  // its quotes and the blanks outside them.
  bool quoted = false;
};

struct CsvRow {
  int line = 0;  // the line the row starts on, from 1
  std::vector<CsvField> fields;
};

struct CsvText {
  std::vector<CsvRow> rows;  // empty lines left out
  // Why the text cannot be read as CSV, at error_line; empty when it can.
  std::string error;
  int error_line = 0;
};

// A UTF-8 byte order mark at the start is passed over.
CsvText ReadCsv(std::string_view text);

}  // namespace exchange
