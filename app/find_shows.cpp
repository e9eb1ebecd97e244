// REELKP --find: a search anywhere in the titles, from the shell.
#include "app/find_shows.h"

#include <algorithm>

#include "core/counter_table.h"
#include "core/data_files.h"
#include "core/time_text.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"
#include "platform/model/number_text.h"
#include "platform/model/terminal_text.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {
namespace {

// The width of the terminal the program itself is made for.
constexpr std::size_t kLineWidth = 80;

std::string Padded(std::string text, std::size_t width, bool right) {
  std::size_t pad = width > text.size() ? width - text.size() : 0;
  return right ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
}

}  // namespace

std::vector<core::ShowRecord> FindShows(const core::Catalogue& cat, std::string_view text) {
  std::vector<core::ShowRecord> found;
  exchange::Converted wanted = exchange::TitleFromUtf8(exchange::TrimBlanks(text));
  if (!wanted.problem.empty()) return found;  // no title can hold it
  const std::string needle = exchange::AsciiLower(wanted.text);
  for (const core::ShowRecord& record : cat.ShowTable()) {
    if (!record.IsVacant() && exchange::AsciiLower(record.Title()).find(needle) != std::string::npos)
      found.push_back(record);
  }
  std::sort(found.begin(), found.end(), [](const core::ShowRecord& a, const core::ShowRecord& b) {
    return std::pair(a.Tape(), a.Start()) < std::pair(b.Tape(), b.Start());
  });
  return found;
}

std::string FoundLines(const core::Catalogue& cat, const std::vector<core::ShowRecord>& shows, bool columns) {
  // Every field as code page text (one character a byte), so that widths count characters.
  std::vector<std::vector<std::string>> rows;
  for (const core::ShowRecord& r : shows) {
    rows.push_back({entry::TrimTitle(r.Title()), cat.CategoryName(r.Category()), platform::NumberText(r.Tape()),
                    core::ClockText(r.Start()), core::ClockText(r.End()), core::CounterText(cat, r.Start()),
                    core::CounterText(cat, r.End())});
  }
  std::string out;
  if (!columns) {
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + platform::Cp437ToUtf8(row[i]);
      out += "\n";
    }
    return out;
  }
  auto lines = [&rows] {
    std::vector<std::size_t> width(7, 0);
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
    }
    std::vector<std::string> text;
    for (const auto& row : rows) {
      text.push_back(Padded(row[0], width[0], false) + "  " + Padded(row[1], width[1], false) + "  tape " +
                     Padded(row[2], width[2], true) + "  " + Padded(row[3], width[3], true) + "-" +
                     Padded(row[4], width[4], false) + "  counter " + Padded(row[5], width[5], true) + "-" + row[6]);
    }
    return text;
  };
  std::vector<std::string> text = lines();
  // A line must not wrap on the terminal: where the names make one too long,
  // the categories' tags stand in for them, as on the show lines of the screens.
  if (std::any_of(text.begin(), text.end(), [](const std::string& line) { return line.size() > kLineWidth; })) {
    for (std::size_t i = 0; i < shows.size(); ++i) rows[i][1] = cat.CategoryTag(shows[i].Category());
    text = lines();
  }
  for (const std::string& line : text) out += platform::Cp437ToUtf8(line) + "\n";
  return out;
}

int FindCommand(const std::filesystem::path& folder, std::string_view text, bool columns, std::ostream& out,
                std::ostream& err) {
  core::Catalogue cat;
  core::LoadReport report = session::LoadForBatch(folder, cat);
  if (!report.ok()) {
    err << session::CannotReadText(report, folder);
    return 2;
  }
  std::vector<core::ShowRecord> found = FindShows(cat, text);
  if (found.empty()) {
    err << "REELKP: no title holds " << platform::QuotedText(exchange::TrimBlanks(text)) << ".\n";
    return 1;
  }
  out << FoundLines(cat, found, columns);
  return out.good() ? 0 : 1;
}

}  // namespace app
