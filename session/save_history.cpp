// The history folder: names, listing, pruning, and the copy before a save.
#include "session/save_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/data_files.h"

namespace session {
namespace fs = std::filesystem;
namespace {

// An entry being copied: "._NAME.partial" until both files are in it.
constexpr const char* kPartialPrefix = "._";
constexpr const char* kPartialSuffix = ".partial";

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The HISTORY folder, made when missing with the data folder's permissions.
// Refused when it is not a folder, or a link the user does not own.
std::string MakeHistoryFolder(const fs::path& data_folder, fs::path& history) {
  history = data_folder / kHistoryFolder;
  struct stat st {};
  if (::lstat(history.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid()) return history.string() + " is a link that is not yours";
    if (::stat(history.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return history.string() + " is not a folder";
    return {};
  }
  struct stat folder {};
  mode_t mode = ::stat(data_folder.c_str(), &folder) == 0 ? folder.st_mode & 0777 : 0700;
  if (::mkdir(history.c_str(), mode) != 0) return "cannot make " + history.string() + ": " + std::strerror(errno);
  return {};
}

// A copy of the file, written and synced, with its permissions: the entry's
// folder is new and this program's own, so no temporary name is needed.
std::string CopyFile(const fs::path& file, const fs::path& kept) {
  int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0) {
    if (in >= 0) ::close(in);
    return "cannot read " + file.string() + ": " + std::strerror(errno);
  }
  int out = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  std::string problem = out < 0 ? "cannot make " + kept.string() + ": " + std::strerror(errno) : "";
  char buffer[1 << 16];
  while (problem.empty()) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = "cannot read " + file.string() + ": " + std::strerror(errno);
    for (ssize_t done = 0; problem.empty() && done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno != EINTR) problem = "cannot write " + kept.string() + ": " + std::strerror(errno);
      if (w > 0) done += w;
    }
  }
  if (problem.empty() && ::fsync(out) != 0) problem = "cannot write " + kept.string() + ": " + std::strerror(errno);
  if (out >= 0 && ::close(out) != 0 && problem.empty())
    problem = "cannot write " + kept.string() + ": " + std::strerror(errno);
  ::close(in);
  return problem;
}

// The file as it is now, under `kept`: as a second name for it when the save
// is about to rename a new file over it (unless the history lies on another
// disk), otherwise as a copy.
std::string KeepFile(const fs::path& file, const fs::path& kept, bool replaced) {
  if (replaced && ::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
  return CopyFile(file, kept);
}

// Syncs a folder, so that a new name in it lasts.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string HistoryName(const HistoryStamp& stamp) {
  return stamp.sequence > 1 ? stamp.time + "-" + std::to_string(stamp.sequence) : stamp.time;
}

HistoryStamp StampOf(std::time_t when, int sequence) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return {text, sequence};
}

std::optional<HistoryStamp> ParseHistoryName(std::string_view name) {
  // YYYY-MM-DD_HH-MM-SS, then -N with N from 2.
  constexpr std::string_view kShape = "0000-00-00_00-00-00";
  if (name.size() < kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    bool digit = name[i] >= '0' && name[i] <= '9';
    if (kShape[i] == '0' ? !digit : name[i] != kShape[i]) return std::nullopt;
  }
  HistoryStamp stamp{std::string(name.substr(0, kShape.size())), 1};
  std::string_view rest = name.substr(kShape.size());
  if (rest.empty()) return stamp;
  if (rest[0] != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6 || rest[1] == '0') return std::nullopt;
  stamp.sequence = std::stoi(std::string(rest.substr(1)));
  if (stamp.sequence < 2) return std::nullopt;
  return stamp;
}

std::string ShownTime(const HistoryStamp& s) {
  std::string shown =
      s.time.substr(0, 10) + " " + s.time.substr(11, 2) + ":" + s.time.substr(14, 2) + ":" + s.time.substr(17, 2);
  return s.sequence > 1 ? shown + " (" + std::to_string(s.sequence) + ")" : shown;
}

namespace {

// The entries of HISTORY, newest first, and what interrupted copies left there.
std::vector<HistoryEntry> ScanHistory(const fs::path& data_folder, std::vector<fs::path>* partials) {
  std::vector<HistoryEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(data_folder / kHistoryFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::optional<HistoryStamp> stamp = ParseHistoryName(name);
    if (stamp && it->is_directory(ec)) entries.push_back({*stamp, it->path()});
    if (partials && name.starts_with(kPartialPrefix) && name.ends_with(kPartialSuffix)) partials->push_back(it->path());
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.stamp > b.stamp; });
  return entries;
}

}  // namespace

std::vector<HistoryEntry> ListHistory(const fs::path& data_folder) { return ScanHistory(data_folder, nullptr); }

std::string PruneHistory(const fs::path& data_folder, std::size_t kept) {
  std::string problem;
  std::vector<fs::path> partials;
  std::vector<HistoryEntry> entries = ScanHistory(data_folder, &partials);
  std::error_code ec;
  for (std::size_t i = kept; i < entries.size(); ++i) {
    fs::remove_all(entries[i].folder, ec);
    if (ec && problem.empty()) problem = "cannot remove " + entries[i].folder.string() + ": " + ec.message();
  }
  for (const fs::path& partial : partials) fs::remove_all(partial, ec);
  return problem;
}

HistoryKeeping::HistoryKeeping(const platform::Drive& drive, Replacing replacing, std::time_t now)
    : data_folder_(drive.HomeFolder()) {
  if (!drive.HomeInDrive()) return;  // a backup disk keeps no history
  // Each file under its own name, whatever its spelling on the disk.
  std::vector<std::pair<const char*, fs::path>> files;
  for (const char* name : {core::kVarFile, core::kCounterFile}) {
    fs::path path = drive.Resolve(name);
    std::error_code ec;
    if (fs::exists(path, ec)) files.emplace_back(name, path);
  }
  if (files.empty()) return;  // nothing is replaced
  fs::path history;
  problem_ = MakeHistoryFolder(data_folder_, history);
  if (!problem_.empty()) return;

  // A later save in the same second comes after every entry of that second,
  // also those whose names the pruning has freed.
  HistoryStamp stamp = StampOf(now);
  for (const HistoryEntry& kept : ListHistory(data_folder_)) {
    if (kept.stamp.time == stamp.time) stamp.sequence = std::max(stamp.sequence, kept.stamp.sequence + 1);
  }
  const std::string name = HistoryName(stamp);
  std::error_code ec;
  fs::path partial = history / (kPartialPrefix + name + kPartialSuffix);
  fs::remove_all(partial, ec);
  if (!fs::create_directory(partial, ec)) {
    problem_ = "cannot make " + partial.string() + ": " + ec.message();
    return;
  }
  for (const auto& [own, file] : files) {
    bool replaced =
        replacing == Replacing::kBoth || (replacing == Replacing::kVarDat) == (std::string_view(own) == core::kVarFile);
    problem_ = KeepFile(file, partial / own, replaced);
    if (!problem_.empty()) {
      fs::remove_all(partial, ec);
      return;
    }
  }
  SyncFolder(partial);
  fs::rename(partial, history / name, ec);
  if (ec) {
    problem_ = "cannot name " + (history / name).string() + ": " + ec.message();
    fs::remove_all(partial, ec);
    return;
  }
  entry_ = history / name;
}

HistoryKeeping::~HistoryKeeping() {
  if (landed_ || entry_.empty()) return;
  std::error_code ignored;
  fs::remove_all(entry_, ignored);
}

void HistoryKeeping::Landed() {
  landed_ = true;
  if (entry_.empty()) return;
  std::string pruned = PruneHistory(data_folder_);
  if (problem_.empty()) problem_ = pruned;
}

std::string HistoryKeeping::Warning() const {
  if (problem_.empty()) return {};
  // Without an entry the pair was not kept; with one, only the pruning failed.
  if (entry_.empty()) return "the pair it replaced was not kept: " + problem_;
  return "an old pair could not be removed: " + problem_;
}

platform::SaveResult SaveKeepingHistory(platform::Drive& drive, const char* name, std::string_view bytes,
                                        HistoryOutcome& outcome) {
  HistoryKeeping history(drive, std::string_view(name) == core::kVarFile ? Replacing::kVarDat : Replacing::kCounters);
  platform::SaveResult saved = platform::SaveFile(drive.Files(), drive.Resolve(name), bytes);
  if (saved.ok) {
    history.Landed();
    outcome = {history.Warning(), history.entry()};
  }
  return saved;
}

platform::PairResult SavePairKeepingHistory(platform::Drive& drive, std::string_view var_dat, std::string_view counters,
                                            HistoryOutcome& outcome) {
  HistoryKeeping history(drive, Replacing::kBoth);
  platform::PairResult saved =
      platform::SavePair(drive.Files(), drive.CurrentFolder() / core::kPairRecord, drive.Resolve(core::kVarFile),
                         var_dat, drive.Resolve(core::kCounterFile), counters);
  if (saved.result.ok || saved.pending) {
    history.Landed();
    outcome = {history.Warning(), history.entry()};
  }
  return saved;
}

}  // namespace session
