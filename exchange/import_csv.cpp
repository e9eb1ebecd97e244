// The import: rows checked against the catalogue and each other, placed, and
// stored together (or, when asked, those that can be).
#include "exchange/import_csv.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "core/invariants.h"
#include "core/time_text.h"
#include "entry/find_space.h"
#include "entry/title_entry.h"
#include "exchange/import_report.h"
#include "platform/model/terminal_text.h"
#include "session/catalogue_folder.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace exchange {
namespace {

// More than any list of at most 300 shows.
constexpr std::size_t kMostBytes = 4 << 20;

// Who holds each Slot of each tape: a show of the catalogue or a row of the file.
class Occupants {
 public:
  explicit Occupants(const core::Catalogue& cat) {
    for (const core::ShowRecord& r : cat.ShowTable()) {
      if (!r.IsVacant())
        Take(r.Tape(), r.Start(), r.Length(),
             "\"" + entry::TrimTitle(r.Title()) + "\" on " + PlaceText(r.Tape(), r.Start(), r.Length()));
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

// The same for an open file, read through files.
bool ReadWholeFile(platform::FileOps& files, int fd, std::string& text) {
  return platform::ReadUpTo(files, fd, kMostBytes, text) == 0;
}

bool ByLine(const RowProblem& a, const RowProblem& b) { return a.line < b.line; }

}  // namespace

ImportReport ImportShows(core::Catalogue& cat, std::string_view csv, const ImportOptions& options) {
  ImportReport report;
  report.skip_bad_rows = options.skip_bad_rows;
  ImportRows read = ReadImportRows(cat, csv, options);
  report.columns = read.columns;
  if (!read.file_problems.empty()) {
    report.problems = read.file_problems;
    report.file_refused = true;
    return report;
  }
  report.problems = read.problems;
  report.rows_left_out = static_cast<int>(read.problems.size());

  // Room: the first row beyond it stands for all that follow.
  const std::size_t room = static_cast<std::size_t>(core::MaxShows - cat.ShowCount());
  std::vector<ImportRow> rows = read.rows;
  if (rows.size() > room) {
    report.problems.push_back(
        {rows[room].line, "with this row and the " + std::to_string(rows.size() - room - 1) +
                              " after it the catalogue would hold more than 300 shows (it holds " +
                              std::to_string(cat.ShowCount()) + ")"});
    report.rows_left_out += static_cast<int>(rows.size() - room);
    rows.resize(room);
  }

  core::Catalogue work = cat;
  Occupants occupants(cat);
  auto refuse = [&](const ImportRow& row, std::string reason) {
    report.problems.push_back({row.line, std::move(reason)});
    ++report.rows_left_out;
  };
  auto store = [&](ImportRow& row) {
    if (!work.AddShow(*row.tape, *row.start, row.length, row.title, row.category)) {
      refuse(row, "the show cannot be stored on " + PlaceText(*row.tape, *row.start, row.length));
      return false;
    }
    occupants.Take(*row.tape, *row.start, row.length, "the show of line " + std::to_string(row.line));
    report.added.push_back(row);
    return true;
  };
  // The rows that say where they are, then those with a tape alone, then the others in the room left.
  for (ImportRow& row : rows) {
    if (!row.start) continue;
    if (std::string holder = occupants.Holder(*row.tape, *row.start, row.length); !holder.empty()) {
      refuse(row, "the show on " + PlaceText(*row.tape, *row.start, row.length) + " overlaps " + holder);
      continue;
    }
    store(row);
  }
  for (ImportRow& row : rows) {
    if (!row.tape || row.start) continue;
    int start = entry::RunOnTape(work, *row.tape, row.length);
    if (start < 0) {
      refuse(row, "no free stretch of " + core::ClockText(row.length) + " or more is left on tape " +
                      std::to_string(*row.tape) + " (its largest is " +
                      core::ClockText(entry::LargestRunOnTape(work, *row.tape)) + ")");
      continue;
    }
    row.start = start;
    if (store(row)) report.placed_on_tape_lines.push_back(row.line);
  }
  for (ImportRow& row : rows) {
    if (row.tape) continue;
    entry::SpaceSearch search{row.length, row.length};
    if (!entry::ContinueSearch(work, search)) {
      refuse(row, "no free stretch of " + core::ClockText(row.length) + " or more is left on the tapes in use");
      continue;
    }
    row.tape = search.search_tape;
    row.start = search.search_pos - 1;
    if (store(row)) report.placed_lines.push_back(row.line);
  }
  std::stable_sort(report.problems.begin(), report.problems.end(), ByLine);
  std::sort(report.added.begin(), report.added.end(),
            [](const ImportRow& a, const ImportRow& b) { return a.line < b.line; });
  if (!report.ok()) return report;
  if (std::vector<core::InvariantBreach> breaches = core::CheckInvariants(work); !breaches.empty()) {
    report.problems.push_back({0, "the catalogue would not be sound: " + core::InvariantText(breaches)});
    report.file_refused = true;
    return report;
  }
  cat = work;
  return report;
}

int ImportCsv(const std::filesystem::path& folder, const std::string& file, const ImportOptions& options,
              std::istream& in, std::ostream& out, std::ostream& err, platform::FileOps& files) {
  // A file's name may hold anything a name can; the messages show it as text.
  const std::string shown = file == "-" ? "the standard input" : platform::TerminalText(file);
  std::string csv;
  bool read = false;
  if (file == "-") {
    read = ReadWhole(in, csv);
  } else {
    const int fd = files.Open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
      err << "REELKP: cannot read " << shown << ": " << std::strerror(errno) << "; nothing was written.\n";
      return 1;
    }
    read = ReadWholeFile(files, fd, csv);
    files.Close(fd);
  }
  if (!read) {
    err << "REELKP: " << shown
        << " cannot be read as a list of shows (more than 4 MB, or a read error); nothing was written.\n";
    return 1;
  }
  session::CatalogueFolder catalogue(folder);
  if (options.dry_run) {
    // A dry run only reads, as an export does, so REELKP may have the catalogue open meanwhile.
    core::LoadReport loaded = session::LoadForBatch(folder, catalogue.cat());
    if (!loaded.ok()) {
      err << session::CannotReadText(loaded, folder);
      return 1;
    }
  } else if (!catalogue.Lock(err) || !catalogue.Read(err)) {
    return 1;
  }
  const core::Catalogue before = catalogue.cat();
  ImportReport report = ImportShows(catalogue.cat(), csv, options);
  if (!report.ok()) {
    err << "REELKP: " << shown << " cannot be imported; nothing was written.\n";
    WriteProblems(report, err);
    WriteNotes(report, before, options, err);
    return 1;
  }
  // A file of no shows changes nothing: nothing is saved, and no place is taken in the history.
  const bool save = !options.dry_run && !report.added.empty();
  if (save && !catalogue.SaveCatalogue(err)) return 1;
  WriteSummary(report, options, folder, out);
  if (!report.problems.empty()) {
    err << "REELKP: " << report.rows_left_out << " row" << (report.rows_left_out == 1 ? "" : "s") << " of " << shown
        << (options.dry_run ? " would be" : " were") << " left out:\n";
    WriteProblems(report, err);
  }
  WriteNotes(report, before, options, out);
  WritePlaces(report, options, out);
  return report.problems.empty() ? 0 : 3;
}

}  // namespace exchange
