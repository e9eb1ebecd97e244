// Reading the catalogue of a folder from its drive: each data file found by
// its name in any case, read in pieces, and an update cut short completed.
#include "session/load_catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/catalogue_reader.h"
#include "platform/model/terminal_text.h"
#include "platform/system/file_pair.h"
#include "platform/system/folder_lock.h"
#include "session/save_history.h"

namespace session {
namespace {

// Far more than either file ever holds; anything beyond is not read.
constexpr std::size_t kMostBytesRead = 1 << 20;

// The names of files, as "A and B" or "A, B and C".
// A message of the file calls, which names files as they are: whole, its
// control codes in caret form.
std::string Whole(const std::string& text) { return platform::TerminalText(text, text.size()); }

std::string Listed(const std::vector<std::filesystem::path>& paths) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) text += i + 1 == paths.size() ? " and " : ", ";
    text += paths[i].filename().string();
  }
  return text;
}

// Up to kMostBytesRead bytes of an open file; false on a read error.
bool ReadOpenFile(platform::FileOps& ops, int fd, std::string& text) {
  const int error = platform::ReadUpTo(ops, fd, kMostBytesRead, text);
  return error == 0 || error == EFBIG;
}

// Reads the named file of the current folder, or notes why it cannot be read.
// Every call goes through the drive's FileOps, so that a failing disk reaches
// the read as it reaches the save.
bool ReadDataFile(const platform::Drive& drive, const char* name, std::string& text, core::LoadReport& report) {
  std::vector<std::filesystem::path> matches = drive.Matches(name);
  if (matches.size() > 1) {
    // Which of them is the catalogue's is not for the program to guess.
    report.problems.push_back({name, 0,
                               "more than one file answers to this name: " + Listed(matches) +
                                   "; keep the right one and move the other away"});
    return false;
  }
  platform::FileOps& ops = drive.Files();
  std::filesystem::path path = matches.front();
  struct stat st {};
  if (ops.Stat(path.c_str(), &st) != 0) {
    if (errno == ELOOP) {
      report.problems.push_back({name, 0, "it is a loop of symbolic links that leads to no file"});
    } else if (struct stat link{}; ops.Lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      report.problems.push_back({name, 0,
                                 "it is a symbolic link to " + platform::TerminalText(ops.ReadLink(path.c_str())) +
                                     ", which does not exist"});
    } else if (errno == ENOENT) {
      report.problems.push_back(
          {name, 0, "the file is missing from " + platform::TerminalText(drive.CurrentFolder().string())});
    } else {
      report.problems.push_back({name, 0, "the file cannot be opened for reading"});
    }
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    report.problems.push_back({name, 0, "this is not an ordinary file"});
    return false;
  }
  int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) {
    report.problems.push_back({name, 0, "the file cannot be opened for reading"});
    return false;
  }
  bool read = ReadOpenFile(ops, fd, text);
  ops.Close(fd);
  if (!read) {
    report.problems.push_back({name, 0, "the file cannot be read"});
    return false;
  }
  return true;
}

// A file of a kept pair, read through the file calls: an ordinary file
// itself (no link, no FIFO, no device), no larger than the reader takes in,
// opened so that nothing can hold the read up. False, the reason noted, when
// it cannot be read.
bool ReadKeptFile(platform::FileOps& ops, const HistoryEntry& entry, const char* name, std::string& text,
                  core::LoadReport& report) {
  const std::filesystem::path path = entry.File(name);
  int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    if (errno == ELOOP)
      report.problems.push_back({name, 0, "it is a symbolic link; a kept pair holds ordinary files only"});
    else if (errno == ENOENT)
      report.problems.push_back({name, 0, "the file is missing from " + platform::TerminalText(entry.Place())});
    else
      report.problems.push_back({name, 0, "the file cannot be opened for reading"});
    return false;
  }
  struct stat st {};
  std::string problem;
  if (ops.Fstat(fd, &st) != 0)
    problem = "the file cannot be read";
  else if (!S_ISREG(st.st_mode))
    problem = "this is not an ordinary file";
  // Earlier versions kept the file a member of a shared folder saved last as
  // a second name for it, in a folder of the user's own that no one else may
  // enter; an entry of files side by side holds the user's own alone.
  else if (!entry.prefix.empty() && st.st_uid != ::geteuid())
    problem = "it belongs to " + platform::UserName(st.st_uid) + "; a kept pair holds your own files only";
  else if (static_cast<std::size_t>(st.st_size) > kMostBytesRead)
    problem = "it holds " + std::to_string(st.st_size) + " bytes, far more than any catalogue can";
  if (problem.empty() && !ReadOpenFile(ops, fd, text)) problem = "the file cannot be read";
  ops.Close(fd);
  if (!problem.empty()) report.problems.push_back({name, 0, problem});
  return problem.empty();
}

}  // namespace

std::vector<std::filesystem::path> DataFilePaths(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  return {drive.Resolve(core::kVarFile), drive.Resolve(core::kCounterFile)};
}

core::LoadReport FinishInterruptedUpdate(const platform::Drive& drive) {
  core::LoadReport report;
  platform::PairFinish finished = platform::FinishPair(drive.Files(), drive.CurrentFolder() / core::kPairRecord);
  if (!finished.ok) {
    report.problems.push_back({core::kPairRecord, 0,
                               "an update of VAR.DAT and COUNTERS.DAT was cut short and cannot be "
                               "completed: " +
                                   Whole(finished.error)});
    return report;
  }
  if (!finished.notice.empty()) report.notices.push_back(Whole(finished.notice));
  // So is what such an interruption left in the history.
  FinishInterruptedHistory(drive);
  return report;
}

core::LoadReport LoadKeptPair(const HistoryEntry& entry, core::Catalogue& cat, platform::FileOps& ops) {
  core::LoadReport report;
  std::string var_dat, counters;
  bool have_var = ReadKeptFile(ops, entry, core::kVarFile, var_dat, report);
  bool have_counters = ReadKeptFile(ops, entry, core::kCounterFile, counters, report);
  if (!have_var) return report;
  core::LoadReport read = core::ReadCatalogue(var_dat, counters, cat, have_counters);
  report.problems.insert(report.problems.end(), read.problems.begin(), read.problems.end());
  return report;
}

core::LoadReport LoadCatalogue(const platform::Drive& drive, core::Catalogue& cat) {
  core::LoadReport report;
  std::string var_dat, counters;
  bool have_var = ReadDataFile(drive, core::kVarFile, var_dat, report);
  bool have_counters = ReadDataFile(drive, core::kCounterFile, counters, report);
  if (!have_var) return report;
  core::LoadReport read = core::ReadCatalogue(var_dat, counters, cat, have_counters);
  report.problems.insert(report.problems.end(), read.problems.begin(), read.problems.end());
  return report;
}

core::LoadReport LoadForBatch(const std::filesystem::path& folder, core::Catalogue& cat) {
  platform::Drive drive(folder, folder);
  platform::FolderLock lock(folder, DataFilePaths(folder));
  if (lock.ok()) {
    core::LoadReport finished = FinishInterruptedUpdate(drive);
    if (!lock.warning().empty()) finished.notices.insert(finished.notices.begin(), lock.warning());
    if (!finished.ok()) return finished;
    core::LoadReport loaded = LoadCatalogue(drive, cat);
    loaded.notices.insert(loaded.notices.begin(), finished.notices.begin(), finished.notices.end());
    return loaded;
  }
  return LoadCatalogue(drive, cat);
}

}  // namespace session
