// The history's part in a save: the entry a save makes, and the saves that make one.
#include "session/save_history.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "session/history_entries.h"

namespace session {
namespace fs = std::filesystem;
namespace {

// Far more than either data file can hold; a kept file is never larger.
constexpr std::size_t kMostKeptBytes = 1 << 20;

std::string ErrorText(int error) { return std::strerror(error); }

// A small file of the user's own history read whole: an ordinary file (no
// link, no device, no FIFO) no larger than a data file can be.
std::string ReadKept(platform::FileOps& ops, const fs::path& path, std::string& text, struct stat* st) {
  int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) return CannotText("read", path);
  std::string problem;
  if (ops.Fstat(fd, st) != 0) problem = ErrorText(errno);
  if (problem.empty() && !S_ISREG(st->st_mode)) problem = "it is not an ordinary file";
  if (problem.empty() && static_cast<std::size_t>(st->st_size) > kMostKeptBytes) problem = "it is far too large";
  if (problem.empty()) {
    const int error = platform::ReadUpTo(ops, fd, kMostKeptBytes, text);
    if (error != 0) problem = error == EFBIG ? "it is far too large" : ErrorText(error);
  }
  ops.Close(fd);
  return problem.empty() ? "" : "cannot read " + platform::TerminalText(path.string()) + ": " + problem;
}

// A copy of bytes at kept, made afresh in HISTORY (never through a link),
// synced; readable by the source's group only where the copy keeps it.
std::string WriteCopy(platform::FileOps& ops, const fs::path& kept, const std::string& bytes, const struct stat& from,
                      bool& made) {
  int fd = ops.Open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return CannotText("make", kept);
  made = true;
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

}  // namespace

HistoryKeeping::HistoryKeeping(const platform::Drive& drive, std::time_t now)
    : drive_(drive),
      ops_(drive.Files()),
      data_folder_(drive.HomeFolder()),
      history_(data_folder_ / kHistoryFolder),
      now_(now) {}

void HistoryKeeping::Look(const Replaced& replaced) {
  const platform::Drive& drive = drive_;
  if (!drive.HomeInDrive()) return;  // a backup disk keeps no history
  for (int i = 0; i < 2; ++i) {
    const char* name = i == 0 ? core::kVarFile : core::kCounterFile;
    auto given = std::find_if(replaced.begin(), replaced.end(),
                              [&](const auto& file) { return std::string_view(file.first) == name; });
    current_[i] = given != replaced.end() ? given->second : drive.Resolve(name);
  }
  CurrentDataFiles current(ops_, data_folder_, current_[0], current_[1]);
  if (!current.Any()) return;  // nothing to keep
  for (int i = 0; i < 2; ++i) others_[i] = current.Others(i);
  HistoryScan scan = ScanHistory(ops_, data_folder_);
  problem_ = scan.refusal;
  if (!problem_.empty()) return;
  auto held = [&](const KeptEntry& kept) { return current.HeldBy(kept); };
  if (!scan.partials.empty() || !scan.loose.empty() || std::any_of(scan.entries.begin(), scan.entries.end(), held)) {
    FinishInterruptedHistory(drive);  // what an interrupted save left
    scan = ScanHistory(ops_, data_folder_);
    std::erase_if(scan.entries, held);
  }
  listed_.reserve(scan.entries.size());
  for (KeptEntry& kept : scan.entries) listed_.push_back(std::move(kept.entry));
  seen_ = scan.folder;
  seen_present_ = scan.present;
  if (!listed_.empty()) newest_ = listed_.front();
  stamp_ = StampOf(now_, scan.highest + 1);
  making_ = {stamp_, history_, HistoryName(stamp_) + "."};
  active_ = true;
}

fs::path HistoryKeeping::Spare() const { return drive_.HomeInDrive() ? history_ / kSpareFile : fs::path(); }

HistoryKeeping::~HistoryKeeping() {
  if (active_ && !entry_) RemoveMade();
}

std::string HistoryKeeping::OwnHistory() {
  struct stat st = seen_;
  if (!seen_present_ && ops_.Lstat(history_.c_str(), &st) != 0) {
    if (errno != ENOENT) return CannotText("look at", history_);
    // Whoever makes HISTORY keeps the history; root saving in a user's
    // folder would make it root's and leave the user without one.
    struct stat folder {};
    if (::geteuid() == 0 && ops_.Stat(data_folder_.c_str(), &folder) == 0 && folder.st_uid != 0) {
      return platform::TerminalText(history_.string()) + " is left for " + platform::UserName(folder.st_uid) +
             ", whose folder it is, to make";
    }
    if (ops_.Mkdir(history_.c_str(), 0700) != 0 && errno != EEXIST) return CannotText("make", history_);
    // Made by this save, or by someone else since it looked: held to the same rule.
    if (ops_.Lstat(history_.c_str(), &st) != 0) return CannotText("look at", history_);
  }
  if (std::string refused = HistoryFolderRefusal(history_, st); !refused.empty()) return refused;
  if (!(st.st_mode & (S_IRWXG | S_IRWXO))) return {};
  // A kept file is the data file it was, in the data file's modes, which may
  // let a group write it: only the user enters HISTORY, as only the user
  // entered the folders that held each entry in earlier versions.
  int fd = ops_.Open(history_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return CannotText("open", history_);
  struct stat open {};
  std::string problem;
  if (ops_.Fstat(fd, &open) != 0 || open.st_dev != st.st_dev || open.st_ino != st.st_ino)
    problem = platform::TerminalText(history_.string()) + " changed while the save looked at it";
  else if (ops_.Fchmod(fd, st.st_mode & 07700) != 0)
    problem = CannotText("keep others out of", history_);
  ops_.Close(fd);
  return problem;
}

void HistoryKeeping::Keep(const Replaced& replaced) {
  Look(replaced);
  if (!active_) return;
  if (std::string refused = OwnHistory(); !refused.empty()) return Abandon(refused);
  // The replaced files first: while the entry holds one of them as it is
  // now, it does not count, and an interrupted save leaves nothing that does.
  std::vector<std::string_view> kept;
  for (const auto& [name, target] : replaced) {
    // A file of another user's is held under the held name, beside a copy of
    // the user's own: a kept pair holds the user's own files only.
    const bool others = others_[std::string_view(name) == core::kVarFile ? 0 : 1];
    const fs::path file =
        others ? fs::path(making_.File(name).string() + std::string(kHeldSuffix)) : making_.File(name);
    if (ops_.Link(target.c_str(), file.c_str()) != 0) {
      if (errno == ENOENT) continue;  // nothing there to replace
      return Abandon("cannot keep " + platform::TerminalText(target.string()) + " in " +
                     platform::TerminalText(history_.string()) + ": " + ErrorText(errno));
    }
    made_files_.push_back(file);
    if (others) {
      held_files_.push_back(file);
      if (std::string problem = KeepOther(name, target); !problem.empty()) return Abandon(problem);
    }
    kept.push_back(name);
  }
  if (kept.empty()) return Abandon({});  // the save replaces nothing
  for (int i = 0; i < 2; ++i) {
    const char* name = i == 0 ? core::kVarFile : core::kCounterFile;
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (std::string problem = KeepOther(name, current_[i]); !problem.empty()) return Abandon(problem);
  }
  // The oldest beyond the twenty before this one go, so that a save that
  // does not land costs no pair; the entry lasts from here, before the save
  // lands: until it has, it holds the current file and does not count, and
  // one left so goes. The disk takes both while it takes the new file's bytes.
  pruned_ = PruneHistory(ops_, listed_, Spare());
  if (std::string warning = platform::SyncFolder(ops_, history_); !warning.empty())
    unsynced_ = "the pair it replaced may not last: " + platform::TerminalText(history_.string()) + ": " + warning;
}

std::string HistoryKeeping::KeepOther(const char* name, fs::path file) {
  struct stat st {};
  if (ops_.Lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};  // the pair is only the other file
  // Where the saves' rule for links leads: never through another user's link.
  platform::LinkEnd end = platform::FollowOwnLinks(ops_, file);
  // Its text names the links as they are, which may hold control codes.
  if (!end.error.empty()) return platform::TerminalText(end.error, end.error.size());
  file = end.target;
  std::string bytes;
  if (std::string problem = ReadKept(ops_, file, bytes, &st); !problem.empty()) return problem;
  const fs::path kept = making_.File(name);
  if (newest_) {
    // Unchanged since the newest entry: a second name for its copy.
    std::string before;
    struct stat earlier {};
    const fs::path there = newest_->File(name);
    if (ReadKept(ops_, there, before, &earlier).empty() && earlier.st_uid == ::geteuid() && before == bytes &&
        ops_.Link(there.c_str(), kept.c_str()) == 0) {
      made_files_.push_back(kept);
      return {};
    }
  }
  bool made = false;
  std::string problem = WriteCopy(ops_, kept, bytes, st, made);
  if (made) made_files_.push_back(kept);
  return problem;
}

void HistoryKeeping::RemoveMade() {
  // The last made first: what holds the file the save replaces goes last, so
  // that what an interruption leaves still does not count.
  for (auto file = made_files_.rbegin(); file != made_files_.rend(); ++file) ops_.Unlink(file->c_str());
  made_files_.clear();
}

void HistoryKeeping::Abandon(const std::string& problem) {
  problem_ = problem;
  RemoveMade();
  active_ = false;
}

void HistoryKeeping::Landed() {
  if (active_ && !made_files_.empty()) entry_ = making_;
}

void HistoryKeeping::Finish() {
  if (!entry_) return;
  // The save has landed and lasts: the files it replaced are no longer held.
  for (const fs::path& held : held_files_) ops_.Unlink(held.c_str());
  if (!problem_.empty()) return;
  problem_ = !unsynced_.empty() ? unsynced_ : pruned_.empty() ? "" : "an old pair could not be removed: " + pruned_;
}

std::string HistoryKeeping::Warning() const {
  if (problem_.empty()) return {};
  if (!entry_) return "the pair it replaced was not kept: " + problem_;
  return problem_;
}

platform::SaveResult SaveKeepingHistory(platform::Drive& drive, const char* name, std::string_view bytes,
                                        HistoryOutcome& outcome, std::time_t now) {
  const char* own = std::string_view(name) == core::kVarFile ? core::kVarFile : core::kCounterFile;
  HistoryKeeping history(drive, now);
  platform::StagedSave save(drive.Files(), drive.Resolve(own));
  // The history looks and keeps while the disk takes the new file's bytes,
  // which go into the room of the oldest pair it let go of last time.
  platform::SaveResult result = save.Prepare(
      bytes,
      [&] {
        history.Keep({{own, save.Target()}});
      },
      history.Spare());
  if (!result.ok) return result;
  result = save.Commit(false, false);
  if (!result.ok) return result;
  history.Landed();
  // HISTORY was synced as the entry was made; now the save lasts too.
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
