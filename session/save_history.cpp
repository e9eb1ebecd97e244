// The history folder: names, listing, the entry a save makes, and the pruning.
#include "session/save_history.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"

namespace session {
namespace fs = std::filesystem;
namespace {

// An entry being made: "._NAME.partial" until its save has landed.
constexpr std::string_view kPartialPrefix = "._";
constexpr std::string_view kPartialSuffix = ".partial";
// Far more than either data file can hold; a kept file is never larger.
constexpr std::size_t kMostKeptBytes = 1 << 20;

std::string ErrorText(int error) { return std::strerror(error); }

// A file call on path that failed, as "cannot <what> <path>: <why>", errno
// read before anything else can change it.
std::string Cannot(const char* what, const fs::path& path) {
  const int error = errno;
  return "cannot " + std::string(what) + " " + platform::TerminalText(path.string()) + ": " + ErrorText(error);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2026-12-23_18-17-05" at the front of text, or nothing.
std::optional<std::string> TimeAtFront(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00_00-00-00";
  if (text.size() < kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  return std::string(text.substr(0, kShape.size()));
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Why a HISTORY holding path cannot be used, and how the user makes it one that can.
std::string WritableByOthers(const fs::path& path, const struct stat& st, const fs::path& history) {
  return platform::TerminalText(path.string()) + " may be written by others (mode " + Octal(st.st_mode) +
         ") (the history is kept only in a folder of your own that no one else may write; chmod -R go-w " +
         platform::TerminalText(history.string()) + " makes it so)";
}

// Why HISTORY itself, as lstat found it, cannot hold the user's history; "" when it can.
std::string FolderRefusal(const fs::path& history, const struct stat& st) {
  const std::string own = " (the history is kept only in a folder of your own that no one else may write)";
  if (S_ISLNK(st.st_mode)) return platform::TerminalText(history.string()) + " is a symbolic link" + own;
  if (!S_ISDIR(st.st_mode)) return platform::TerminalText(history.string()) + " is not a folder";
  if (st.st_uid != ::geteuid())
    return platform::TerminalText(history.string()) + " belongs to " + platform::UserName(st.st_uid) + own;
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return WritableByOthers(history, st, history);
  return {};
}

bool IsOwnFolder(platform::FileOps& ops, const fs::path& path) {
  struct stat st {};
  return ops.Lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Removes an entry of the user's own and what it holds; a problem text or "".
std::string RemoveEntry(platform::FileOps& ops, const fs::path& folder) {
  std::vector<std::string> names;
  if (ops.ListFolder(folder.c_str(), names) != 0) return Cannot("remove", folder);
  for (const std::string& name : names) {
    fs::path inner = folder / name;
    struct stat st {};
    bool is_folder = ops.Lstat(inner.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (is_folder ? !RemoveEntry(ops, inner).empty() : ops.Unlink(inner.c_str()) != 0) {
      return Cannot("remove", inner);
    }
  }
  if (ops.Rmdir(folder.c_str()) != 0) return Cannot("remove", folder);
  return {};
}

// A small file of the user's own history read whole: an ordinary file (no
// link, no device, no FIFO) no larger than a data file can be.
std::string ReadKept(platform::FileOps& ops, const fs::path& path, std::string& text, struct stat* st) {
  int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) return Cannot("read", path);
  std::string problem;
  if (ops.Fstat(fd, st) != 0) problem = ErrorText(errno);
  if (problem.empty() && !S_ISREG(st->st_mode)) problem = "it is not an ordinary file";
  if (problem.empty() && static_cast<std::size_t>(st->st_size) > kMostKeptBytes) problem = "it is far too large";
  text.clear();
  char buffer[16384];
  while (problem.empty() && text.size() <= kMostKeptBytes) {
    ssize_t n = ops.Read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = ErrorText(errno);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  if (problem.empty() && text.size() > kMostKeptBytes) problem = "it is far too large";
  ops.Close(fd);
  return problem.empty() ? "" : "cannot read " + platform::TerminalText(path.string()) + ": " + problem;
}

// A copy of bytes at kept, made afresh in the entry (never through a link),
// synced; readable by the source's group only where the copy keeps it.
std::string WriteCopy(platform::FileOps& ops, const fs::path& kept, const std::string& bytes, const struct stat& from) {
  int fd = ops.Open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return Cannot("make", kept);
  struct stat now {};
  if (ops.Fstat(fd, &now) == 0 && now.st_gid != from.st_gid && ops.Fchown(fd, static_cast<uid_t>(-1), from.st_gid) == 0)
    now.st_gid = from.st_gid;
  mode_t mode = from.st_mode & 0644;
  ops.Fchmod(fd, now.st_gid == from.st_gid ? mode : mode & ~static_cast<mode_t>(S_IRGRP));
  std::string problem;
  for (std::size_t done = 0; problem.empty() && done < bytes.size();) {
    ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) problem = ErrorText(errno);
    if (n == 0) problem = ErrorText(EIO);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  while (problem.empty() && ops.Fsync(fd) != 0) {
    if (errno != EINTR) problem = ErrorText(errno);
  }
  if (ops.Close(fd) != 0 && problem.empty() && errno != EINTR) problem = ErrorText(errno);
  return problem.empty() ? "" : "cannot write " + platform::TerminalText(kept.string()) + ": " + problem;
}

// The current data files, to tell an entry whose save landed from one whose
// save never did: the latter still holds a current file itself.
class CurrentFiles {
 public:
  CurrentFiles(platform::FileOps& ops, const fs::path& data_folder)
      : CurrentFiles(ops, data_folder, platform::Drive(data_folder, data_folder).Resolve(core::kVarFile),
                     platform::Drive(data_folder, data_folder).Resolve(core::kCounterFile)) {}
  CurrentFiles(platform::FileOps& ops, const fs::path& data_folder, const fs::path& var, const fs::path& counters)
      : ops_(ops) {
    have_[0] = ops.Stat(var.c_str(), &files_[0]) == 0;
    have_[1] = ops.Stat(counters.c_str(), &files_[1]) == 0;
    struct stat record {};
    // While a pair update waits to be completed, COUNTERS.DAT is still the old one.
    pending_ = ops.Lstat((data_folder / core::kPairRecord).c_str(), &record) == 0;
  }
  bool Any() const { return have_[0] || have_[1]; }
  bool HeldBy(const fs::path& entry) const {
    for (int i = 0; i < 2; ++i) {
      if (!have_[i] || (i == 1 && pending_)) continue;
      struct stat kept {};
      if (ops_.Lstat((entry / (i == 0 ? core::kVarFile : core::kCounterFile)).c_str(), &kept) == 0 &&
          kept.st_dev == files_[i].st_dev && kept.st_ino == files_[i].st_ino) {
        return true;
      }
    }
    return false;
  }

 private:
  platform::FileOps& ops_;
  struct stat files_[2]{};
  bool have_[2] = {false, false};
  bool pending_ = false;
};

struct Scan {
  std::vector<HistoryEntry> entries;   // the user's own, newest first
  std::vector<HistoryEntry> partials;  // entries being made, by the name they will take
};

Scan ScanHistory(platform::FileOps& ops, const fs::path& history) {
  Scan scan;
  std::vector<std::string> names;
  if (ops.ListFolder(history.c_str(), names) != 0) return scan;
  for (const std::string& name : names) {
    std::string_view inner = name;
    bool partial = inner.starts_with(kPartialPrefix) && inner.ends_with(kPartialSuffix);
    if (partial)
      inner = inner.substr(kPartialPrefix.size(), inner.size() - kPartialPrefix.size() - kPartialSuffix.size());
    std::optional<HistoryStamp> stamp = ParseHistoryName(inner);
    if (!stamp || !IsOwnFolder(ops, history / name)) continue;
    (partial ? scan.partials : scan.entries).push_back({*stamp, history / name});
  }
  std::sort(scan.entries.begin(), scan.entries.end(), [](const auto& a, const auto& b) { return a.stamp > b.stamp; });
  return scan;
}

bool HoldsBoth(platform::FileOps& ops, const fs::path& entry) {
  struct stat st {};
  return ops.Lstat((entry / core::kVarFile).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ops.Lstat((entry / core::kCounterFile).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes the entries beyond the newest twenty of a list, newest first.
std::string Prune(platform::FileOps& ops, const std::vector<HistoryEntry>& entries);

}  // namespace

std::string HistoryName(const HistoryStamp& stamp) {
  if (stamp.number > 0) {
    char number[32];
    std::snprintf(number, sizeof number, "%06lld", stamp.number);
    return std::string(number) + "_" + stamp.time + "Z";
  }
  return stamp.sequence > 1 ? stamp.time + "-" + std::to_string(stamp.sequence) : stamp.time;
}

HistoryStamp StampOf(std::time_t when, long long number) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return {number, text, 1};
}

std::optional<HistoryStamp> ParseHistoryName(std::string_view name) {
  // NUMBER_YYYY-MM-DD_HH-MM-SSZ, the number from 1 and at least six digits.
  std::size_t underscore = name.find('_');
  std::string_view number = name.substr(0, underscore);
  if (underscore != std::string_view::npos && number.size() >= 6 && number.size() <= 18 && AllDigits(number)) {
    std::string_view rest = name.substr(underscore + 1);
    std::optional<std::string> time = TimeAtFront(rest);
    long long n = std::stoll(std::string(number));
    if (!time || rest.size() != time->size() + 1 || rest.back() != 'Z' || n < 1) return std::nullopt;
    return HistoryStamp{n, *time, 1};
  }
  // The earlier naming: YYYY-MM-DD_HH-MM-SS, then -N with N from 2.
  std::optional<std::string> time = TimeAtFront(name);
  if (!time) return std::nullopt;
  HistoryStamp stamp{0, *time, 1};
  std::string_view rest = name.substr(time->size());
  if (rest.empty()) return stamp;
  if (rest[0] != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6 || rest[1] == '0') return std::nullopt;
  stamp.sequence = std::stoi(std::string(rest.substr(1)));
  if (stamp.sequence < 2) return std::nullopt;
  return stamp;
}

std::string ShownTime(const HistoryStamp& s) {
  std::string time = s.time;
  if (s.number > 0) {
    std::tm utc{};
    std::sscanf(s.time.c_str(), "%d-%d-%d_%d-%d-%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour, &utc.tm_min,
                &utc.tm_sec);
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    std::time_t when = timegm(&utc);
    std::tm local{};
    localtime_r(&when, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    time = text;
  }
  std::string shown =
      time.substr(0, 10) + " " + time.substr(11, 2) + ":" + time.substr(14, 2) + ":" + time.substr(17, 2);
  return s.sequence > 1 ? shown + " (" + std::to_string(s.sequence) + ")" : shown;
}

std::string HistoryRefusal(const fs::path& data_folder, platform::FileOps& ops) {
  const fs::path history = data_folder / kHistoryFolder;
  struct stat st {};
  if (ops.Lstat(history.c_str(), &st) != 0)
    return errno == ENOENT ? "" : "cannot look at " + platform::TerminalText(history.string());
  if (std::string refused = FolderRefusal(history, st); !refused.empty()) return refused;
  // What earlier versions made in it took the umask's modes: an entry of the
  // user's own that others may write, or a kept file that others may write
  // in an entry that others may enter, could hold a pair of someone else's.
  std::vector<std::string> names;
  if (ops.ListFolder(history.c_str(), names) != 0) return {};
  for (const std::string& name : names) {
    const fs::path entry = history / name;
    if (ops.Lstat(entry.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return WritableByOthers(entry, st, history);
    if (!(st.st_mode & (S_IXGRP | S_IXOTH))) continue;
    for (const char* file : {core::kVarFile, core::kCounterFile}) {
      if (ops.Lstat((entry / file).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWGRP | S_IWOTH)))
        return WritableByOthers(entry / file, st, history);
    }
  }
  return {};
}

std::vector<HistoryEntry> ListHistory(const fs::path& data_folder, platform::FileOps& ops) {
  if (!HistoryRefusal(data_folder, ops).empty()) return {};
  std::vector<HistoryEntry> entries = ScanHistory(ops, data_folder / kHistoryFolder).entries;
  CurrentFiles current(ops, data_folder);
  std::erase_if(entries, [&](const HistoryEntry& entry) { return current.HeldBy(entry.folder); });
  return entries;
}

std::string FinishInterruptedHistory(const platform::Drive& drive) {
  platform::FileOps& ops = drive.Files();
  const fs::path folder = drive.HomeFolder(), history = folder / kHistoryFolder;
  if (!drive.HomeInDrive() || !HistoryRefusal(folder, ops).empty()) return {};
  Scan scan = ScanHistory(ops, history);
  CurrentFiles current(ops, folder);
  std::string problem;
  auto note = [&](const std::string& text) {
    if (problem.empty()) problem = text;
  };
  for (const HistoryEntry& partial : scan.partials) {
    // Killed once its save had landed, before the entry took its place.
    fs::path entry = history / HistoryName(partial.stamp);
    struct stat st {};
    if (HoldsBoth(ops, partial.folder) && !current.HeldBy(partial.folder) && ops.Lstat(entry.c_str(), &st) != 0 &&
        ops.Rename(partial.folder.c_str(), entry.c_str()) == 0) {
      continue;
    }
    note(RemoveEntry(ops, partial.folder));
  }
  for (const HistoryEntry& entry : scan.entries) {
    if (current.HeldBy(entry.folder)) note(RemoveEntry(ops, entry.folder));
  }
  // A save cut short after its entry took its place, before the oldest went.
  note(Prune(ops, ListHistory(folder, ops)));
  return problem;
}

namespace {

std::string Prune(platform::FileOps& ops, const std::vector<HistoryEntry>& entries) {
  std::string problem;
  for (std::size_t i = kHistoryKept; i < entries.size(); ++i) {
    if (std::string removed = RemoveEntry(ops, entries[i].folder); !removed.empty() && problem.empty())
      problem = removed;
  }
  return problem;
}

}  // namespace

HistoryKeeping::HistoryKeeping(const platform::Drive& drive, std::time_t now)
    : ops_(drive.Files()), data_folder_(drive.HomeFolder()), history_(data_folder_ / kHistoryFolder) {
  if (!drive.HomeInDrive()) return;  // a backup disk keeps no history
  current_[0] = drive.Resolve(core::kVarFile);
  current_[1] = drive.Resolve(core::kCounterFile);
  CurrentFiles current(ops_, data_folder_, current_[0], current_[1]);
  if (!current.Any()) return;  // nothing to keep
  problem_ = HistoryRefusal(data_folder_, ops_);
  if (!problem_.empty()) return;
  Scan scan = ScanHistory(ops_, history_);
  auto held = [&](const HistoryEntry& entry) { return current.HeldBy(entry.folder); };
  if (!scan.partials.empty() || std::any_of(scan.entries.begin(), scan.entries.end(), held)) {
    FinishInterruptedHistory(drive);  // what an interrupted save left
    scan = ScanHistory(ops_, history_);
    std::erase_if(scan.entries, held);
  }
  long long number = 0;
  for (const auto* list : {&scan.entries, &scan.partials}) {
    for (const HistoryEntry& e : *list) number = std::max(number, e.stamp.number);
  }
  listed_ = std::move(scan.entries);
  if (!listed_.empty()) newest_ = listed_.front();
  stamp_ = StampOf(now, number + 1);
  name_ = HistoryName(stamp_);
  partial_ = history_ / (std::string(kPartialPrefix) + name_ + std::string(kPartialSuffix));
  active_ = true;
}

HistoryKeeping::~HistoryKeeping() {
  if (active_ && made_ && entry_.empty()) RemoveEntry(ops_, partial_);
}

void HistoryKeeping::Keep(const std::vector<std::pair<const char*, fs::path>>& replaced) {
  if (!active_) return;
  struct stat st {};
  if (ops_.Lstat(history_.c_str(), &st) != 0) {
    // Made as the data folder is, but writable by the user alone.
    mode_t mode = ops_.Stat(data_folder_.c_str(), &st) == 0 ? (st.st_mode & 0755) | 0700 : 0700;
    if (ops_.Mkdir(history_.c_str(), mode) != 0 && errno != EEXIST) {
      return Abandon(Cannot("make", history_));
    }
    // Made by this save, or by someone else since it looked: held to the same rule.
    if (ops_.Lstat(history_.c_str(), &st) != 0) return Abandon(Cannot("look at", history_));
    if (std::string refused = FolderRefusal(history_, st); !refused.empty()) return Abandon(refused);
  }
  if (ops_.Mkdir(partial_.c_str(), 0700) != 0) return Abandon(Cannot("make", partial_));
  made_ = true;
  std::vector<std::string_view> kept;
  for (const auto& [name, target] : replaced) {
    if (ops_.Lstat(target.c_str(), &st) != 0 && errno == ENOENT) continue;  // nothing there to replace
    if (ops_.Link(target.c_str(), (partial_ / name).c_str()) != 0) {
      return Abandon("cannot keep " + platform::TerminalText(target.string()) + " in " +
                     platform::TerminalText(partial_.string()) + ": " + ErrorText(errno));
    }
    kept.push_back(name);
  }
  if (kept.empty()) return Abandon({});  // the save replaces nothing
  for (int i = 0; i < 2; ++i) {
    const char* name = i == 0 ? core::kVarFile : core::kCounterFile;
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (std::string problem = KeepOther(name, current_[i]); !problem.empty()) return Abandon(problem);
  }
}

std::string HistoryKeeping::KeepOther(const char* name, fs::path file) {
  struct stat st {};
  if (ops_.Lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};  // the pair is only the other file
  // Where the saves' rule for links leads: never through another user's link.
  platform::LinkEnd end = platform::FollowOwnLinks(ops_, file);
  if (!end.error.empty()) return end.error;
  file = end.target;
  std::string bytes;
  if (std::string problem = ReadKept(ops_, file, bytes, &st); !problem.empty()) return problem;
  const fs::path kept = partial_ / name;
  if (newest_) {
    // Unchanged since the newest entry: a second name for its copy.
    std::string before;
    struct stat earlier {};
    const fs::path there = newest_->folder / name;
    if (ReadKept(ops_, there, before, &earlier).empty() && before == bytes &&
        ops_.Link(there.c_str(), kept.c_str()) == 0) {
      return {};
    }
  }
  return WriteCopy(ops_, kept, bytes, st);
}

void HistoryKeeping::Abandon(const std::string& problem) {
  problem_ = problem;
  if (made_) RemoveEntry(ops_, partial_);
  active_ = false;
}

void HistoryKeeping::Landed() {
  if (!active_ || !made_) return;
  const fs::path entry = history_ / name_;
  if (ops_.Rename(partial_.c_str(), entry.c_str()) != 0) {
    return Abandon(Cannot("name", entry));
  }
  entry_ = entry;
}

void HistoryKeeping::Finish() {
  if (entry_.empty()) return;
  for (const fs::path& folder : {entry_, history_}) {
    std::string warning = platform::SyncFolder(ops_, folder);
    if (!warning.empty() && problem_.empty())
      problem_ = "the pair it replaced may not last: " + platform::TerminalText(folder.string()) + ": " + warning;
  }
  // The entry just made is the newest, whatever the clock says, and stays.
  listed_.insert(listed_.begin(), {stamp_, entry_});
  std::string pruned = Prune(ops_, listed_);
  if (!pruned.empty() && problem_.empty()) problem_ = "an old pair could not be removed: " + pruned;
}

std::string HistoryKeeping::Warning() const {
  if (problem_.empty()) return {};
  if (entry_.empty()) return "the pair it replaced was not kept: " + problem_;
  return problem_;
}

platform::SaveResult SaveKeepingHistory(platform::Drive& drive, const char* name, std::string_view bytes,
                                        HistoryOutcome& outcome, std::time_t now) {
  const char* own = std::string_view(name) == core::kVarFile ? core::kVarFile : core::kCounterFile;
  HistoryKeeping history(drive, now);
  platform::StagedSave save(drive.Files(), drive.Resolve(own));
  platform::SaveResult result = save.Prepare(bytes);
  if (!result.ok) return result;
  history.Keep({{own, save.Target()}});
  // The two renames first, then the syncs, which the disk can then make as one.
  result = save.Commit(false, false);
  if (!result.ok) return result;
  history.Landed();
  result.warning = save.SyncFolder();
  history.Finish();
  outcome = {history.Warning(), history.entry()};
  return result;
}

platform::PairResult SavePairKeepingHistory(platform::Drive& drive, std::string_view var_dat, std::string_view counters,
                                            HistoryOutcome& outcome, std::time_t now) {
  HistoryKeeping history(drive, now);
  platform::PairResult saved = platform::SavePair(
      drive.Files(), drive.CurrentFolder() / core::kPairRecord, drive.Resolve(core::kVarFile), var_dat,
      drive.Resolve(core::kCounterFile), counters, [&](const fs::path& first, const fs::path& second) {
        history.Keep({{core::kVarFile, first}, {core::kCounterFile, second}});
      });
  if (saved.result.ok || saved.pending) {
    history.Landed();
    history.Finish();
    outcome = {history.Warning(), history.entry()};
  }
  return saved;
}

}  // namespace session
