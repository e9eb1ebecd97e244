// The entries of the history: their names, HISTORY read in one pass, the
// listing, the refusal of a HISTORY that is not the user's to use, and what
// interrupted saves left, put right.
#include "session/history_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "platform/system/file_pair.h"

namespace session {
namespace fs = std::filesystem;
namespace {

// An entry that earlier versions were making: "._NAME.partial", a folder.
constexpr std::string_view kPartialPrefix = "._";
constexpr std::string_view kPartialSuffix = ".partial";

const char* const kDataFiles[2] = {core::kVarFile, core::kCounterFile};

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

bool WritableByOthers(const struct stat& st) { return st.st_mode & (S_IWGRP | S_IWOTH); }
bool OthersMayEnter(const struct stat& st) { return st.st_mode & (S_IXGRP | S_IXOTH); }

// Why a HISTORY holding path cannot be used, and how the user makes it one that can.
std::string WritableByOthersText(const fs::path& path, const struct stat& st, const fs::path& history) {
  return platform::TerminalText(path.string()) + " may be written by others (mode " + Octal(st.st_mode) +
         ") (the history is kept only in a folder of your own that no one else may write; chmod -R go-w " +
         platform::TerminalText(history.string()) + " makes it so)";
}

// Which data file a kept file's name ends in ("NAME.VAR.DAT" gives 0 and
// NAME), or -1.
int KeptFileOf(std::string_view name, std::string_view& stem) {
  for (int i = 0; i < 2; ++i) {
    const std::string suffix = "." + std::string(kDataFiles[i]);
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      stem = name.substr(0, name.size() - suffix.size());
      return i;
    }
  }
  return -1;
}

fs::path HeldFile(const HistoryEntry& entry, const char* data_file) {
  return entry.File(data_file).string() + std::string(kHeldSuffix);
}

std::string RemoveFolder(platform::FileOps& ops, const fs::path& folder) {
  std::vector<platform::FolderItem> items;
  if (ops.ListFolder(folder.c_str(), items) != 0) return CannotText("remove", folder);
  for (const platform::FolderItem& item : items) {
    fs::path inner = folder / item.name;
    struct stat st {};
    bool is_folder = ops.Lstat(inner.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (is_folder ? !RemoveFolder(ops, inner).empty() : ops.Unlink(inner.c_str()) != 0) {
      return CannotText("remove", inner);
    }
  }
  if (ops.Rmdir(folder.c_str()) != 0) return CannotText("remove", folder);
  return {};
}

// What a scan makes of the names in HISTORY. Entries kept as files side by
// side cost one lstat each, which says whose the entry is; the other file's
// inode and kind are the folder's word, and whose it is is checked again
// where it is read.
class Scanner {
 public:
  Scanner(platform::FileOps& ops, const fs::path& history, HistoryScan& scan)
      : ops_(ops), history_(history), scan_(scan), others_enter_(OthersMayEnter(scan.folder)) {}

  void Take(const platform::FolderItem& item) {
    std::string_view stem;
    if (item.name.ends_with(kHeldSuffix)) {
      std::string_view kept = std::string_view(item.name).substr(0, item.name.size() - kHeldSuffix.size());
      if (int which = KeptFileOf(kept, stem); which >= 0) TakeHeldFile(item, stem, which);
      return;
    }
    if (int which = KeptFileOf(item.name, stem); which >= 0) return TakeKeptFile(item, stem, which);
    if (item.kind != DT_DIR && item.kind != DT_UNKNOWN) return;
    std::string_view inner = item.name;
    bool partial = inner.starts_with(kPartialPrefix) && inner.ends_with(kPartialSuffix);
    if (partial)
      inner = inner.substr(kPartialPrefix.size(), inner.size() - kPartialPrefix.size() - kPartialSuffix.size());
    if (std::optional<HistoryStamp> stamp = ParseHistoryName(inner)) TakeFolder(item.name, *stamp, partial);
  }

  // Once every name is taken.
  void Done() {
    scan_.entries.reserve(scan_.entries.size() + flat_.size());
    for (auto& [stem, kept] : flat_) {
      if (!Owned(kept)) continue;
      if (auto held = held_.find(stem); held != held_.end()) {
        for (int i = 0; i < 2; ++i) {
          kept.held[i] = held->second.held[i];
          kept.holds[i] = held->second.holds[i];
        }
        held_.erase(held);
      }
      scan_.entries.push_back(std::move(kept));
    }
    for (const auto& [stem, held] : held_) {
      for (int i = 0; i < 2; ++i) {
        if (held.holds[i]) scan_.loose.push_back(HeldFile(held.entry, kDataFiles[i]));
      }
    }
    std::sort(scan_.entries.begin(), scan_.entries.end(),
              [](const KeptEntry& a, const KeptEntry& b) { return a.entry.stamp > b.entry.stamp; });
    for (const auto* list : {&scan_.entries, &scan_.partials}) {
      for (const KeptEntry& kept : *list) scan_.highest = std::max(scan_.highest, kept.entry.stamp.number);
    }
  }

 private:
  void Refuse(const fs::path& path, const struct stat& st) {
    if (scan_.refusal.empty()) scan_.refusal = WritableByOthersText(path, st, history_);
  }

  // NAME.VAR.DAT.held or NAME.COUNTERS.DAT.held: looked at, as it is never
  // the user's own, for what it is.
  void TakeHeldFile(const platform::FolderItem& item, std::string_view stem, int which) {
    std::optional<HistoryStamp> stamp = ParseHistoryName(stem);
    struct stat st {};
    if (!stamp || ops_.Lstat((history_ / item.name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    auto [at, fresh] = held_.try_emplace(std::string(stem));
    if (fresh) at->second.entry = {*stamp, history_, std::string(stem) + "."};
    at->second.held[which] = st;
    at->second.holds[which] = true;
  }

  // NAME.VAR.DAT or NAME.COUNTERS.DAT.
  void TakeKeptFile(const platform::FolderItem& item, std::string_view stem, int which) {
    if (item.kind != DT_REG && item.kind != DT_UNKNOWN) return;
    auto [at, fresh] = flat_.try_emplace(std::string(stem));
    KeptEntry& kept = at->second;
    if (fresh) {
      std::optional<HistoryStamp> stamp = ParseHistoryName(stem);
      if (!stamp) return (void)flat_.erase(at);
      kept.entry = {std::move(*stamp), history_, std::string(stem) + "."};
    }
    if (item.looked) {
      kept.files[which] = item.st;
      kept.looked[which] = true;
    } else {
      kept.files[which].st_dev = scan_.folder.st_dev;
      kept.files[which].st_ino = item.inode;
    }
    kept.have[which] = true;
  }

  // Whether an entry kept as files is the user's own: its first file an
  // ordinary file of the user's. Earlier versions let others into HISTORY;
  // there a kept file that others may write could hold someone else's pair.
  bool Owned(KeptEntry& kept) {
    bool looked[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
      if (!kept.have[i]) continue;
      const bool first = i == 0 || !kept.have[0];
      if (!first && !others_enter_) break;
      const fs::path file = kept.entry.File(kDataFiles[i]);
      struct stat st = kept.files[i];
      if ((!kept.looked[i] && ops_.Lstat(file.c_str(), &st) != 0) || !S_ISREG(st.st_mode) || st.st_uid != uid_)
        return false;
      if (others_enter_ && WritableByOthers(st)) Refuse(file, st);
      kept.files[i] = st;
      looked[i] = true;
    }
    // The file not looked at is on its sibling's device, which is the one a
    // file's own stat gives (a folder's may differ, as on an overlay).
    const int seen = looked[0] ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
      if (kept.have[i] && !looked[i]) kept.files[i].st_dev = kept.files[seen].st_dev;
    }
    return true;
  }

  // An entry of earlier versions: a folder of the user's own holding both.
  void TakeFolder(const std::string& name, const HistoryStamp& stamp, bool partial) {
    const fs::path folder = history_ / name;
    struct stat st {};
    if (ops_.Lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid_) return;
    // What earlier versions made in it took the umask's modes: an entry that
    // others may write, or a kept file that others may write in an entry
    // that others may enter, could hold a pair of someone else's.
    if (WritableByOthers(st)) Refuse(folder, st);
    KeptEntry kept;
    kept.entry = {stamp, folder, ""};
    for (int i = 0; i < 2; ++i) {
      const fs::path file = folder / kDataFiles[i];
      if (ops_.Lstat(file.c_str(), &kept.files[i]) != 0 || !S_ISREG(kept.files[i].st_mode)) continue;
      kept.have[i] = true;
      if (OthersMayEnter(st) && WritableByOthers(kept.files[i])) Refuse(file, kept.files[i]);
    }
    (partial ? scan_.partials : scan_.entries).push_back(std::move(kept));
  }

  platform::FileOps& ops_;
  const fs::path& history_;
  HistoryScan& scan_;
  bool others_enter_;
  uid_t uid_ = ::geteuid();
  std::map<std::string, KeptEntry> flat_;
  std::map<std::string, KeptEntry> held_;  // the held files, by the entry they belong to
};

}  // namespace

std::string CannotText(const char* what, const fs::path& path) {
  const int error = errno;
  return "cannot " + std::string(what) + " " + platform::TerminalText(path.string()) + ": " + std::strerror(error);
}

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

std::string HistoryEntry::Place() const {
  return prefix.empty() ? folder.string() : (folder / (prefix + "*")).string();
}

std::string HistoryFolderRefusal(const fs::path& history, const struct stat& st) {
  const std::string own = " (the history is kept only in a folder of your own that no one else may write)";
  if (S_ISLNK(st.st_mode)) return platform::TerminalText(history.string()) + " is a symbolic link" + own;
  if (!S_ISDIR(st.st_mode)) return platform::TerminalText(history.string()) + " is not a folder";
  if (st.st_uid != ::geteuid())
    return platform::TerminalText(history.string()) + " belongs to " + platform::UserName(st.st_uid) + own;
  if (WritableByOthers(st)) return WritableByOthersText(history, st, history);
  return {};
}

HistoryScan ScanHistory(platform::FileOps& ops, const fs::path& data_folder) {
  HistoryScan scan;
  const fs::path history = data_folder / kHistoryFolder;
  if (ops.Lstat(history.c_str(), &scan.folder) != 0) {
    if (errno != ENOENT) scan.refusal = "cannot look at " + platform::TerminalText(history.string());
    return scan;
  }
  scan.present = true;
  scan.refusal = HistoryFolderRefusal(history, scan.folder);
  std::vector<platform::FolderItem> items;
  if (!scan.refusal.empty()) return scan;
  // A HISTORY that cannot be read is not taken for an empty one, which the
  // next entry would be numbered for.
  // Each entry's VAR.DAT, which says whose the entry is, is looked at as the
  // names are read.
  const std::string var_suffix = "." + std::string(core::kVarFile);
  if (ops.ListFolder(history.c_str(), items, [&](std::string_view name) { return name.ends_with(var_suffix); }) != 0) {
    scan.refusal = CannotText("read", history);
    return scan;
  }
  Scanner scanner(ops, history, scan);
  for (const platform::FolderItem& item : items) scanner.Take(item);
  scanner.Done();
  return scan;
}

CurrentDataFiles::CurrentDataFiles(platform::FileOps& ops, const fs::path& data_folder)
    : CurrentDataFiles(ops, data_folder, platform::Drive(data_folder, data_folder).Resolve(core::kVarFile),
                       platform::Drive(data_folder, data_folder).Resolve(core::kCounterFile)) {}

CurrentDataFiles::CurrentDataFiles(platform::FileOps& ops, const fs::path& data_folder, const fs::path& var,
                                   const fs::path& counters) {
  have_[0] = ops.Stat(var.c_str(), &files_[0]) == 0;
  have_[1] = ops.Stat(counters.c_str(), &files_[1]) == 0;
  // While a pair update of the user's own waits to be completed, COUNTERS.DAT
  // is still the old one. Where the record's name is taken by what is not the
  // user's (the start leaves that alone), the user's own is under another name.
  const fs::path record = data_folder / core::kPairRecord;
  struct stat st {};
  auto own = [&](const fs::path& path) {
    return ops.Lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  };
  if (ops.Lstat(record.c_str(), &st) != 0) return;
  pending_ = own(record);
  for (const fs::path& other : pending_ ? std::vector<fs::path>{} : platform::OtherRecords(record)) {
    if (own(other)) pending_ = true;
  }
}

bool CurrentDataFiles::IsCurrent(int i, const struct stat& st) const {
  return have_[i] && !(i == 1 && pending_) && st.st_dev == files_[i].st_dev && st.st_ino == files_[i].st_ino;
}

bool CurrentDataFiles::HeldBy(const KeptEntry& kept) const {
  for (int i = 0; i < 2; ++i) {
    if ((kept.have[i] && IsCurrent(i, kept.files[i])) || (kept.holds[i] && IsCurrent(i, kept.held[i]))) return true;
  }
  return false;
}

std::string RemoveHistoryEntry(platform::FileOps& ops, const HistoryEntry& entry) {
  if (entry.prefix.empty()) return RemoveFolder(ops, entry.folder);
  for (const char* name : kDataFiles) {
    const fs::path file = entry.File(name);
    if (ops.Unlink(file.c_str()) != 0 && errno != ENOENT) return CannotText("remove", file);
  }
  return {};
}

std::string RemoveUnlandedEntry(platform::FileOps& ops, const KeptEntry& kept, const CurrentDataFiles& current) {
  if (kept.entry.prefix.empty()) return RemoveHistoryEntry(ops, kept.entry);
  std::vector<fs::path> files[2];  // the files that do not hold a current data file, then those that do
  for (int i = 0; i < 2; ++i) {
    if (kept.have[i]) files[current.IsCurrent(i, kept.files[i])].push_back(kept.entry.File(kDataFiles[i]));
  }
  for (int i = 0; i < 2; ++i) {
    if (kept.holds[i]) files[1].push_back(HeldFile(kept.entry, kDataFiles[i]));
  }
  for (const auto& list : files) {
    for (const fs::path& file : list) {
      if (ops.Unlink(file.c_str()) != 0 && errno != ENOENT) return CannotText("remove", file);
    }
  }
  return {};
}

std::string PruneHistory(platform::FileOps& ops, const std::vector<HistoryEntry>& entries, const fs::path& spare) {
  std::string problem;
  if (!spare.empty() && entries.size() > kHistoryKept && !entries[kHistoryKept].prefix.empty()) {
    const fs::path var = entries[kHistoryKept].File(core::kVarFile);
    struct stat st {};
    if (ops.Lstat(var.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1)
      ops.Rename(var.c_str(), spare.c_str());
  }
  for (std::size_t i = kHistoryKept; i < entries.size(); ++i) {
    if (std::string removed = RemoveHistoryEntry(ops, entries[i]); !removed.empty() && problem.empty())
      problem = removed;
  }
  return problem;
}

std::string HistoryRefusal(const fs::path& data_folder, platform::FileOps& ops) {
  return ScanHistory(ops, data_folder).refusal;
}

namespace {

// The entries that count, newest first, however many there are.
std::vector<HistoryEntry> CountingEntries(const fs::path& data_folder, platform::FileOps& ops) {
  HistoryScan scan = ScanHistory(ops, data_folder);
  if (!scan.refusal.empty()) return {};
  CurrentDataFiles current(ops, data_folder);
  std::vector<HistoryEntry> entries;
  for (const KeptEntry& kept : scan.entries) {
    if (!current.HeldBy(kept)) entries.push_back(kept.entry);
  }
  return entries;
}

}  // namespace

std::vector<HistoryEntry> ListHistory(const fs::path& data_folder, platform::FileOps& ops) {
  std::vector<HistoryEntry> entries = CountingEntries(data_folder, ops);
  if (entries.size() > kHistoryKept) entries.resize(kHistoryKept);
  return entries;
}

std::string FinishInterruptedHistory(const platform::Drive& drive) {
  platform::FileOps& ops = drive.Files();
  const fs::path folder = drive.HomeFolder(), history = folder / kHistoryFolder;
  if (!drive.HomeInDrive()) return {};
  HistoryScan scan = ScanHistory(ops, folder);
  if (!scan.present || !scan.refusal.empty()) return {};
  CurrentDataFiles current(ops, folder);
  std::string problem;
  auto note = [&](const std::string& text) {
    if (problem.empty()) problem = text;
  };
  std::vector<HistoryEntry> kept;
  bool renamed = false;
  for (const KeptEntry& partial : scan.partials) {
    // An earlier version's entry, killed once its save had landed, before it took its place.
    fs::path entry = history / HistoryName(partial.entry.stamp);
    struct stat st {};
    if (partial.have[0] && partial.have[1] && !current.HeldBy(partial) && ops.Lstat(entry.c_str(), &st) != 0 &&
        ops.Rename(partial.entry.folder.c_str(), entry.c_str()) == 0) {
      renamed = true;
      continue;
    }
    note(RemoveHistoryEntry(ops, partial.entry));
  }
  // A save killed before it landed left an entry still holding the current
  // file; one killed once it had landed, the file it held.
  for (const KeptEntry& entry : scan.entries) {
    if (current.HeldBy(entry)) {
      note(RemoveUnlandedEntry(ops, entry, current));
      continue;
    }
    kept.push_back(entry.entry);
    for (int i = 0; i < 2; ++i) {
      if (entry.holds[i]) scan.loose.push_back(HeldFile(entry.entry, kDataFiles[i]));
    }
  }
  for (const fs::path& held : scan.loose) {
    if (ops.Unlink(held.c_str()) != 0 && errno != ENOENT) note(CannotText("remove", held));
  }
  // A save cut short after its entry counted, before the oldest went.
  note(PruneHistory(ops, renamed ? CountingEntries(folder, ops) : kept));
  return problem;
}

}  // namespace session
