// The texts of an import's report.
#include "exchange/import_report.h"

#include <algorithm>

#include "core/time_text.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"
#include "platform/model/terminal_text.h"

namespace exchange {
namespace {

// Rows are matched to the report's lists by their line number alone, so those lists must hold the
// same numbers as ImportRow::line.
bool Listed(const std::vector<int>& lines, int line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Reads tape and start without a check, so both must be set. That holds for the rows in
// report.added, but not for every row ReadImportRows returns.
std::string ShowText(const ImportRow& row) {
  return "line " + std::to_string(row.line) + ": \"" + row.title + "\" on " +
         PlaceText(*row.tape, *row.start, row.length);
}

}  // namespace

// All three are plain numbers, start and length in Slots of five minutes. The end shown is the
// first Slot after the show: start 54 and length 19 give 4:30-6:05, since 54 + 19 = 73 Slots.
std::string PlaceText(int tape, int start, int length) {
  return "tape " + std::to_string(tape) + " at " + core::ClockText(start) + "-" + core::ClockText(start + length);
}

void WriteProblems(const ImportReport& report, std::ostream& out) {
  for (const RowProblem& p : report.problems) {
    out << (p.line > 0 ? "line " + std::to_string(p.line) + ": " : std::string()) << p.reason << "\n";
  }
}

// Builds one sentence in pieces: a branch opens it, the count of rows left out may follow, and the
// last statement ends it.
void WriteSummary(const ImportReport& report, const ImportOptions& options, const std::filesystem::path& folder,
                  std::ostream& out) {
  const std::size_t n = report.added.size();
  const std::string shows = std::to_string(n) + " show" + (n == 1 ? "" : "s");
  // Tested before the count, so a dry run that finds nothing still says it would add 0 shows.
  if (options.dry_run) {
    out << "A dry run: the import would add " << shows << " to the catalogue in "
        << platform::TerminalText(folder.string());
  } else if (n == 0) {
    out << "The file holds no show to add to the catalogue in " << platform::TerminalText(folder.string())
        << "; nothing was written.\n";
    // This branch has ended its own line; going on would add a second ending.
    return;
  } else {
    out << "Added " << shows << " to the catalogue in " << platform::TerminalText(folder.string());
  }
  if (report.rows_left_out > 0) {
    out << "; " << report.rows_left_out << " row" << (report.rows_left_out == 1 ? "" : "s")
        << (options.dry_run ? " would be" : (report.rows_left_out == 1 ? " was" : " were")) << " left out";
  }
  out << (options.dry_run ? "; nothing was written.\n" : ".\n");
}

void WriteNotes(const ImportReport& report, const core::Catalogue& cat, const ImportOptions& options,
                std::ostream& out) {
  const Columns& columns = report.columns;
  std::string read;
  // f serves both as the Field value and as the index into at and header, so the enum's values
  // must run from 0 to kFields - 1. A negative at means that no column feeds the field.
  for (std::size_t f = 0; f < kFields; ++f) {
    if (columns.at[f] < 0) continue;
    // A column of the field's own name is named once.
    const std::string name = FieldName(static_cast<Field>(f));
    read += (read.empty() ? "" : ", ") + name;
    // A header "Runtime" that feeds the length is named after the field, while one that differs
    // from the field's name only in case is not.
    if (AsciiLower(columns.header[f]) != AsciiLower(name)) read += " from " + platform::QuotedText(columns.header[f]);
  }
  if (!read.empty()) out << "Columns read: " << read << "\n";
  if (!columns.unused.empty()) {
    out << "Columns not used:";
    for (const std::string& name : columns.unused) out << " " << platform::QuotedText(name);
    out << "\n";
  }
  // Depends on the option alone, not on whether a row needed it. A refused file had no rows read,
  // so the line would mean nothing there.
  if (options.default_category != 0 && !report.file_refused) {
    out << "Rows without a category go into category " << options.default_category << ", "
        << platform::QuotedText(platform::Cp437ToUtf8(cat.CategoryName(options.default_category))) << ".\n";
  }
  bool first = true;
  for (const ImportRow& row : report.added) {
    // given_length doubles as the flag: it is filled only when rounding changed the length. The
    // heading waits for the first such row, so no heading stands over an empty list.
    if (row.given_length.empty()) continue;
    if (first) out << "Lengths rounded up to whole Slots of five minutes:\n";
    first = false;
    out << "line " << row.line << ": " << platform::QuotedText(row.given_length) << " is now "
        << core::ClockText(row.length) << "\n";
  }
  // Set again, because the loop above may have cleared it and this list has its own heading.
  first = true;
  for (const ImportRow& row : report.added) {
    if (row.given_title.empty()) continue;
    if (first) out << "Titles changed:\n";
    first = false;
    out << "line " << row.line << ": " << platform::QuotedText(row.given_title) << " is now \"" << row.title << "\" ("
        << row.title_change << ")\n";
  }
}

void WritePlaces(const ImportReport& report, const ImportOptions& options, std::ostream& out) {
  if (options.dry_run) {
    if (!report.added.empty()) out << "Where each show would go:\n";
    for (const ImportRow& row : report.added) {
      // A row in neither list came with its own tape and start, and gets no remark.
      out << ShowText(row)
          << (Listed(report.placed_lines, row.line)           ? " (placed)"
              : Listed(report.placed_on_tape_lines, row.line) ? " (placed on its tape)"
                                                              : "")
          << "\n";
    }
    return;
  }
  // After a real import only the rows that the search placed are listed, in two groups. Rows that
  // gave both tape and start went where the file says and are not repeated.
  bool first = true;
  for (const ImportRow& row : report.added) {
    if (!Listed(report.placed_on_tape_lines, row.line)) continue;
    if (first) out << "Placed on the tape they name, where FIND space puts a show of their length:\n";
    first = false;
    out << ShowText(row) << "\n";
  }
  first = true;
  for (const ImportRow& row : report.added) {
    if (!Listed(report.placed_lines, row.line)) continue;
    if (first) out << "Placed where FIND space puts a show of their length:\n";
    first = false;
    out << ShowText(row) << "\n";
  }
}

}  // namespace exchange
