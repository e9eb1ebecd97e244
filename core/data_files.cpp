// The texts of VAR.DAT and COUNTERS.DAT, and reading them from the drive.
#include "core/data_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/model/number_text.h"
#include "platform/system/file_pair.h"

namespace core {
namespace {

// Written out in full, so the line ends do not depend on the platform's own convention.
constexpr const char* kLineEnd = "\r\n";
// Far more than either file ever holds; anything beyond is not read.
constexpr std::size_t kMostBytesRead = 1 << 20;

void Integer(std::string& out, long long n) { out += platform::NumberItem(n) + kLineEnd; }
void Plain(std::string& out, const std::string& text) { out += text + kLineEnd; }
void Quoted(std::string& out, const std::string& text) { out += "\"" + text + "\"" + kLineEnd; }

// The names of files, as "A and B" or "A, B and C".
std::string Listed(const std::vector<std::filesystem::path>& paths) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) text += i + 1 == paths.size() ? " and " : ", ";
    text += paths[i].filename().string();
  }
  return text;
}

// Reads the named file of the current folder, or notes why it cannot be read.
bool ReadDataFile(const platform::Drive& drive, const char* name, std::string& text, LoadReport& report) {
  // Collects every spelling that answers to the name, because a folder that tells upper from lower
  // case can hold several.
  std::vector<std::filesystem::path> matches = drive.Matches(name);
  if (matches.size() > 1) {
    // Which of them is the catalogue's is not for the program to guess.
    report.problems.push_back({name, 0,
                               "more than one file answers to this name: " + Listed(matches) +
                                   "; keep the right one and move the other away"});
    return false;
  }
  // Relies on Matches giving at least one path even for a missing file, whose absence is reported
  // further down.
  std::filesystem::path path = matches.front();
  std::error_code ec;
  // This follows symbolic links and puts failures in ec instead of throwing. A loop of links is
  // told apart first, as it would otherwise be reported as a missing file.
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec && ec.value() == ELOOP) {
    report.problems.push_back({name, 0, "it is a loop of symbolic links that leads to no file"});
    return false;
  }
  if (!std::filesystem::exists(status)) {
    // Tells the two kinds of absence apart: if a link can be read here, it exists but its target
    // does not; if reading it fails, the message says that the file is missing.
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    report.problems.push_back({name, 0,
                               ec ? "the file is missing from " + drive.CurrentFolder().string()
                                  : "it is a symbolic link to " + target.string() + ", which does not exist"});
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    report.problems.push_back({name, 0, "this is not an ordinary file"});
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.problems.push_back({name, 0, "the file cannot be opened for reading"});
    return false;
  }
  // In pieces, so that the memory taken grows with the file, not with the limit.
  text.clear();
  std::array<char, 16384> piece;
  while (text.size() < kMostBytesRead) {
    // The request shrinks near the limit, so the text never grows past kMostBytesRead.
    in.read(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), kMostBytesRead - text.size())));
    // Appended before the stream is tested: the last, short read sets the end and fail flags but
    // still delivers bytes, which would be lost if the loop stopped first.
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  // Only a real read error counts. Reaching the end also sets the fail flag, so testing for that
  // would refuse every file that was read whole.
  if (in.bad()) {
    report.problems.push_back({name, 0, "the file cannot be read"});
    return false;
  }
  return true;
}

}  // namespace

std::string FileProblem::Text() const {
  return file + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + message;
}

std::string LoadReport::Text() const {
  std::string text;
  for (const auto& p : problems) text += p.Text() + "\n";
  return text;
}

// The order here must match that of CatalogueReader, which knows the items by position alone. A
// change to one needs the same change in the other.
std::string VarDatText(const Catalogue& cat) {
  std::string out;
  for (int c = 1; c <= kCategories; ++c) {
    Integer(out, cat.CategoryCount(c));
    Integer(out, cat.CategorySlots(c));
  }
  Integer(out, cat.FreeSlotTotal());
  Integer(out, cat.TapesInUse());
  Plain(out, cat.CurrentDate());
  Integer(out, cat.TapeCapacity());
  Plain(out, cat.EmptyTapeText());
  for (int t = 1; t <= MaxTapes; ++t) {
    const std::string& record = cat.TapeTable()[static_cast<std::size_t>(t)];
    if (cat.TapeCapacity() <= kLongestOneLineCapacity) {
      Plain(out, record);
    } else {
      Plain(out, record.substr(0, kFirstTapeLineLength));
      // A second line is written even when nothing is left for it, as the reader expects two lines
      // for every tape at this capacity. The size test also keeps substr from throwing on a record
      // shorter than 50 characters.
      Plain(out, record.size() > kFirstTapeLineLength ? record.substr(kFirstTapeLineLength) : std::string());
    }
  }
  // Writes the whole table, record 0 and the vacant last one included, because the reader counts
  // on every place being there.
  for (const ShowRecord& record : cat.ShowTable()) Quoted(out, record.Text());
  for (int i = 1; i <= kLabels; ++i) Quoted(out, cat.LabelTable(i));
  return out;
}

std::string CounterFileText(const Catalogue& cat) {
  std::string out;
  for (int k = 1; k <= cat.TapeCapacity() && k <= kMostTapeCapacity; ++k) Integer(out, cat.CounterTable(k));
  return out;
}

std::vector<std::filesystem::path> DataFilePaths(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  return {drive.Resolve(kVarFile), drive.Resolve(kCounterFile)};
}

LoadReport FinishInterruptedUpdate(const platform::Drive& drive) {
  LoadReport report;
  // Looks for the record in the drive's current folder, where LoadCatalogue reads the data files,
  // so this has to run before it. A failure is reported under the record's name.
  platform::PairFinish finished = platform::FinishPair(drive.Files(), drive.CurrentFolder() / kPairRecord);
  if (!finished.ok) {
    report.problems.push_back({kPairRecord, 0,
                               "an update of VAR.DAT and COUNTERS.DAT was cut short and cannot be "
                               "completed: " +
                                   finished.error});
  }
  return report;
}

LoadReport LoadCatalogue(const platform::Drive& drive, Catalogue& cat) {
  LoadReport report;
  std::string var_dat, counters;
  bool have_var = ReadDataFile(drive, kVarFile, var_dat, report);
  // Read even when VAR.DAT has failed, so that the trouble with both files is reported at once.
  bool have_counters = ReadDataFile(drive, kCounterFile, counters, report);
  // Without the text of VAR.DAT there is no capacity to read the counters by, and cat is left
  // untouched.
  if (!have_var) return report;
  // An unreadable COUNTERS.DAT is already in the report. Passing have_counters keeps its empty
  // text from being examined, while VAR.DAT is still checked in full.
  LoadReport read = ReadCatalogue(var_dat, counters, cat, have_counters);
  report.problems.insert(report.problems.end(), read.problems.begin(), read.problems.end());
  return report;
}

}  // namespace core
