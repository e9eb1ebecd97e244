// The CSV export: one row a show in tape-and-start order, fields quoted as
// RFC 4180 asks, texts turned from code page 437 into UTF-8.
#include "exchange/csv_export.h"

#include <string>
#include <string_view>

#include "core/counter_table.h"
#include "core/show_sort.h"
#include "core/time_text.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "platform/model/cp437.h"
#include "platform/model/number_text.h"

namespace exchange {
namespace {

// Quoted when it holds a comma, a double quote, a line break, or a blank at
// either end (which some readers would drop otherwise); quotes are doubled.
std::string CsvField(std::string_view text) {
  bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
               (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

void Row(std::ostream& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out << ',';
    out << CsvField(field);
    first = false;
  }
  out << "\r\n";
}

}  // namespace

void ExportCsv(const core::Catalogue& cat, std::ostream& out) {
  core::Catalogue sorted = cat;
  sorted.SortShowTable(core::SortOrder::kByTape);
  Row(out, {"Title", "Category", "Tape", "Start", "End", "Length", "Start counter", "End counter", "Keeper"});
  for (const core::ShowRecord& record : sorted.ShowTable()) {
    if (record.IsVacant()) break;
    int start = record.Start(), end = record.End();
    Row(out, {platform::Cp437ToUtf8(entry::TrimTitle(record.Title())),
              platform::Cp437ToUtf8(cat.CategoryName(record.Category())), platform::NumberText(record.Tape()),
              core::ClockText(start), core::ClockText(end), core::ClockText(record.Length()),
              core::CounterText(cat, start), core::CounterText(cat, end), record.IsKeeper() ? "yes" : "no"});
  }
}

}  // namespace exchange
