// The import: rows checked against the catalogue and each other, placed, and
// stored together or not at all.
#include "exchange/import_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "core/invariants.h"
#include "core/time_text.h"
#include "entry/find_space.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "exchange/import_rows.h"
#include "exchange/title_text.h"
#include "session/catalogue_folder.h"

namespace exchange {
namespace {

// More than any list of at most 300 shows.
constexpr std::size_t kMostBytes = 4 << 20;

std::string Where(int tape, int start, int length) {
  return "tape " + std::to_string(tape) + " at " + core::ClockText(start) + "-" + core::ClockText(start + length);
}

// Who holds each Slot of each tape: a show of the catalogue or a row of the file.
class Occupants {
 public:
  explicit Occupants(const core::Catalogue& cat) {
    for (const core::ShowRecord& r : cat.ShowTable()) {
      if (!r.IsVacant())
        Take(r.Tape(), r.Start(), r.Length(),
             "\"" + entry::TrimTitle(r.Title()) + "\" on " + Where(r.Tape(), r.Start(), r.Length()));
    }
  }
  // Who holds a Slot of the stretch first, or "".
  std::string Holder(int tape, int start, int length) const {
    for (int s = start; s < start + length; ++s) {
      auto it = holders_.find({tape, s});
      if (it != holders_.end()) return it->second;
    }
    return {};
  }
  void Take(int tape, int start, int length, const std::string& who) {
    for (int s = start; s < start + length; ++s) holders_[{tape, s}] = who;
  }

 private:
  std::map<std::pair<int, int>, std::string> holders_;
};

bool ReadWhole(std::istream& in, std::string& text) {
  std::ostringstream bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.write(buffer, in.gcount());
    if (static_cast<std::size_t>(bytes.tellp()) > kMostBytes) return false;
  }
  text = bytes.str();
  return true;
}

}  // namespace

ImportReport ImportShows(core::Catalogue& cat, std::string_view csv) {
  ImportReport report;
  ImportRows read = ReadImportRows(cat, csv);
  report.problems = read.problems;
  report.ignored = read.ignored;
  for (const ImportRow& row : read.rows) {
    if (!row.given_title.empty()) report.converted.push_back(row);
  }

  // Room: the first row beyond it stands for all that follow.
  const std::size_t room = static_cast<std::size_t>(core::MaxShows - cat.ShowCount());
  std::vector<ImportRow> rows = read.rows;
  if (rows.size() > room) {
    report.problems.push_back(
        {rows[room].line, "with this row and the " + std::to_string(rows.size() - room - 1) +
                              " after it the catalogue would hold more than 300 shows (it holds " +
                              std::to_string(cat.ShowCount()) + ")"});
    rows.resize(room);
  }

  core::Catalogue work = cat;
  Occupants occupants(cat);
  auto store = [&](ImportRow& row) {
    if (!work.AddShow(*row.tape, *row.start, row.length, row.title, row.category)) {
      report.problems.push_back({row.line, "the show cannot be stored on " + Where(*row.tape, *row.start, row.length)});
      return;
    }
    occupants.Take(*row.tape, *row.start, row.length, "the show of line " + std::to_string(row.line));
    report.added.push_back(row);
  };
  // The rows that say where they are, then the others in the room left.
  for (ImportRow& row : rows) {
    if (!row.tape) continue;
    if (std::string holder = occupants.Holder(*row.tape, *row.start, row.length); !holder.empty()) {
      report.problems.push_back(
          {row.line, "the show on " + Where(*row.tape, *row.start, row.length) + " overlaps " + holder});
      continue;
    }
    store(row);
  }
  for (ImportRow& row : rows) {
    if (row.tape) continue;
    entry::SpaceSearch search{row.length, row.length};
    if (!entry::ContinueSearch(work, search)) {
      report.problems.push_back(
          {row.line, "no free stretch of " + core::ClockText(row.length) + " or more is left on the tapes in use"});
      continue;
    }
    row.tape = search.search_tape;
    row.start = search.search_pos - 1;
    report.placed_lines.push_back(row.line);
    store(row);
  }
  std::stable_sort(report.problems.begin(), report.problems.end(),
                   [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
  if (!report.ok()) return report;
  if (std::vector<core::InvariantBreach> breaches = core::CheckInvariants(work); !breaches.empty()) {
    report.problems.push_back({0, "the catalogue would not be sound: " + core::InvariantText(breaches)});
    return report;
  }
  cat = work;
  return report;
}

int ImportCsv(const std::filesystem::path& folder, const std::string& file, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const std::string shown = file == "-" ? "the standard input" : file;
  std::string csv;
  bool read = false;
  if (file == "-") {
    read = ReadWhole(in, csv);
  } else {
    std::ifstream from(file, std::ios::binary);
    if (!from) {
      err << "REELKP: cannot read " << file << ": " << std::strerror(errno) << "; nothing was written.\n";
      return 1;
    }
    read = ReadWhole(from, csv) && !from.bad();
  }
  if (!read) {
    err << "REELKP: " << shown
        << " cannot be read as a list of shows (more than 4 MB, or a read error); nothing was written.\n";
    return 1;
  }
  session::CatalogueFolder catalogue(folder);
  if (!catalogue.Lock(err) || !catalogue.Read(err)) return 1;
  ImportReport report = ImportShows(catalogue.cat(), csv);

  // Which titles were changed, and the columns passed over, whether or not the import goes ahead.
  std::ostream& notes = report.ok() ? out : err;
  if (!report.ok()) {
    err << "REELKP: " << shown << " cannot be imported; nothing was written.\n";
    for (const RowProblem& p : report.problems) {
      err << (p.line > 0 ? "line " + std::to_string(p.line) + ": " : std::string()) << p.reason << "\n";
    }
  } else {
    if (!catalogue.SaveCatalogue(err)) return 1;
    out << "Added " << report.added.size() << " show" << (report.added.size() == 1 ? "" : "s")
        << " to the catalogue in " << folder.string() << ".\n";
  }
  if (!report.converted.empty()) notes << "Titles changed into the characters a title may hold:\n";
  for (const ImportRow& row : report.converted) {
    notes << "line " << row.line << ": \"" << ShownText(row.given_title) << "\" is now \"" << row.title << "\"\n";
  }
  if (!report.ignored.empty()) {
    notes << "Columns not used:";
    for (const std::string& name : report.ignored) notes << " \"" << ShownText(name) << "\"";
    notes << "\n";
  }
  if (!report.ok()) return 1;
  std::vector<const ImportRow*> placed;
  for (const ImportRow& row : report.added) {
    if (std::find(report.placed_lines.begin(), report.placed_lines.end(), row.line) != report.placed_lines.end()) {
      placed.push_back(&row);
    }
  }
  std::sort(placed.begin(), placed.end(), [](const ImportRow* a, const ImportRow* b) { return a->line < b->line; });
  if (!placed.empty()) out << "Placed where FIND space puts a show of their length:\n";
  for (const ImportRow* row : placed) {
    out << "line " << row->line << ": \"" << row->title << "\" on " << Where(*row->tape, *row->start, row->length)
        << "\n";
  }
  return 0;
}

}  // namespace exchange
