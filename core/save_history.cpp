// The history folder: names, listing, pruning, and the copy before a save.
#include "core/save_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/data_files.h"
#include "platform/system/safe_file.h"

namespace core {
namespace fs = std::filesystem;
namespace {

// An entry being copied: "._NAME.partial" until both files are in it.
constexpr const char* kPartialPrefix = "._";
constexpr const char* kPartialSuffix = ".partial";

// An empty text counts as no digits, so a name ending in a bare dash is refused.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The HISTORY folder, made when missing with the data folder's permissions.
// Refused when it is not a folder, or a link the user does not own.
std::string MakeHistoryFolder(const fs::path& data_folder, fs::path& history) {
  history = data_folder / kHistoryFolder;
  struct stat st{};
  // lstat looks at the link itself to learn its owner; the stat further down follows it to see
  // whether a folder is behind it.
  if (::lstat(history.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid()) return history.string() + " is a link that is not yours";
    if (::stat(history.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return history.string() + " is not a folder";
    return {};
  }
  struct stat folder{};
  // Falls back to access for the user alone when the data folder cannot be examined; the process
  // umask still applies to either mode.
  mode_t mode = ::stat(data_folder.c_str(), &folder) == 0 ? folder.st_mode & 0777 : 0700;
  if (::mkdir(history.c_str(), mode) != 0) return "cannot make " + history.string() + ": " + std::strerror(errno);
  return {};
}

bool ReadWhole(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  // For an empty file this sets the fail bit of the string stream but not the bad bit of the
  // input, so empty files count as read.
  text << in.rdbuf();
  bytes = text.str();
  return !in.bad();
}

// The file as it is now, under `kept`: as a second name for it when the save
// is about to rename a new file over it (unless the history lies on another
// disk), otherwise as a copy.
std::string KeepFile(const fs::path& file, const fs::path& kept, bool replaced) {
  // A rename over the file moves only the name to new content, so the second name keeps the old
  // bytes. AT_SYMLINK_FOLLOW links the file behind a symbolic link, not the link. Any failure
  // falls through to the copy.
  if (replaced && ::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
  std::string bytes;
  if (!ReadWhole(file, bytes)) return "cannot read " + file.string();
  platform::SaveResult copied = platform::SaveFile(platform::SystemFileOps(), kept, bytes);
  return copied.ok ? std::string() : copied.error;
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
  // The size limit allows a dash and five digits, at most 99999, which keeps std::stoi in range. A
  // leading zero is refused so that -02 cannot stand beside -2 for the same stamp.
  if (rest[0] != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6 || rest[1] == '0') return std::nullopt;
  stamp.sequence = std::stoi(std::string(rest.substr(1)));
  if (stamp.sequence < 2) return std::nullopt;
  return stamp;
}

std::string ShownTime(const HistoryStamp& s) {
  std::string shown = s.time.substr(0, 10) + " " + s.time.substr(11, 2) + ":" + s.time.substr(14, 2) + ":" +
                      s.time.substr(17, 2);
  return s.sequence > 1 ? shown + " (" + std::to_string(s.sequence) + ")" : shown;
}

std::vector<HistoryEntry> ListHistory(const fs::path& data_folder) {
  std::vector<HistoryEntry> entries;
  std::error_code ec;
  // A missing history folder sets ec and ends the loop at once, giving an empty list.
  for (fs::directory_iterator it(data_folder / kHistoryFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::optional<HistoryStamp> stamp = ParseHistoryName(it->path().filename().string());
    if (stamp && it->is_directory(ec)) entries.push_back({*stamp, it->path()});
  }
  // Newest first, which PruneHistory relies on when it keeps the front of the list.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.stamp > b.stamp; });
  return entries;
}

std::string PruneHistory(const fs::path& data_folder, std::size_t kept) {
  std::string problem;
  std::vector<HistoryEntry> entries = ListHistory(data_folder);
  std::error_code ec;
  // With 12 entries and kept at 10, entries 10 and 11 go, the two oldest. The first failed removal
  // is noted and the others are still tried.
  for (std::size_t i = kept; i < entries.size(); ++i) {
    fs::remove_all(entries[i].folder, ec);
    if (ec && problem.empty()) problem = "cannot remove " + entries[i].folder.string() + ": " + ec.message();
  }
  for (fs::directory_iterator it(data_folder / kHistoryFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(kPartialPrefix) && name.ends_with(kPartialSuffix)) {
      std::error_code ignored;
      fs::remove_all(it->path(), ignored);
    }
  }
  return problem;
}

// Builds the entry in a partial folder and renames it when complete, so ListHistory, which skips
// names of another shape, does not list half an entry. A failure sets problem_ and leaves entry_
// empty.
HistoryKeeping::HistoryKeeping(const platform::Drive& drive, Replacing replacing, std::time_t now)
    : data_folder_(drive.HomeFolder()) {
  if (!drive.HomeInDrive()) return;  // a backup disk keeps no history
  // Each file under its own name, whatever its spelling on the disk.
  std::vector<std::pair<const char*, fs::path>> files;
  for (const char* name : {kVarFile, kCounterFile}) {
    fs::path path = drive.Resolve(name);
    std::error_code ec;
    if (fs::exists(path, ec)) files.emplace_back(name, path);
  }
  if (files.empty()) return;  // nothing is replaced
  fs::path history;
  problem_ = MakeHistoryFolder(data_folder_, history);
  if (!problem_.empty()) return;

  HistoryStamp stamp = StampOf(now);
  for (const HistoryEntry& kept : ListHistory(data_folder_)) {
    // One above the highest sequence of the same second: with the plain name and -2 present, the
    // new one is -3.
    if (kept.stamp.time == stamp.time) stamp.sequence = std::max(stamp.sequence, kept.stamp.sequence + 1);
  }
  const std::string name = HistoryName(stamp);
  fs::path partial = history / (kPartialPrefix + name + kPartialSuffix);
  std::error_code ec;
  // create_directory returns false for a folder that already exists, so a leftover must go first.
  fs::remove_all(partial, ec);
  if (!fs::create_directory(partial, ec)) {
    problem_ = "cannot make " + partial.string() + ": " + ec.message();
    return;
  }
  for (const auto& [own, file] : files) {
    // kBoth makes this true for both files; kVarDat makes it true for kVarFile alone, and any
    // other value for kCounterFile alone.
    bool replaced = replacing == Replacing::kBoth || (replacing == Replacing::kVarDat) == (std::string_view(own) == kVarFile);
    problem_ = KeepFile(file, partial / own, replaced);
    if (!problem_.empty()) {
      fs::remove_all(partial, ec);
      return;
    }
  }
  fs::rename(partial, history / name, ec);
  if (ec) {
    problem_ = "cannot name " + (history / name).string() + ": " + ec.message();
    fs::remove_all(partial, ec);
    return;
  }
  entry_ = history / name;
}

// Unless Landed was called, the entry belongs to a save that did not go through and is taken back.
HistoryKeeping::~HistoryKeeping() {
  if (landed_ || entry_.empty()) return;
  std::error_code ignored;
  fs::remove_all(entry_, ignored);
}

void HistoryKeeping::Landed() {
  landed_ = true;
  if (entry_.empty()) return;
  // Pruning waits until the save has landed, so a failed save costs no older entry.
  std::string pruned = PruneHistory(data_folder_);
  if (problem_.empty()) problem_ = pruned;
}

}  // namespace core
