// How HISTORY stands, read in one pass over its names: what a save, the
// listing and the clean-up after an interrupted save all go by.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/safe_file.h"
#include "session/save_history.h"

namespace session {

// An entry with its kept files as lstat found them. A data file of another
// user's that a save replaces is kept as a copy of the user's own, with the
// file itself beside it under the held name (NAME.VAR.DAT.held) until the save
// has landed, so that the entry does not count before then.
struct KeptEntry {
  HistoryEntry entry;
  struct stat files[2]{};  // VAR.DAT, COUNTERS.DAT
  bool have[2] = {false, false};
  bool looked[2] = {false, false};  // files[i] is what lstat says of it, not only its inode
  struct stat held[2]{};            // the held files
  bool holds[2] = {false, false};
};

inline constexpr std::string_view kHeldSuffix = ".held";
// The room of the oldest pair's VAR.DAT once it has gone, which the next save
// writes its new file into (HISTORY/._spare).
inline constexpr const char* kSpareFile = "._spare";

struct HistoryScan {
  bool present = false;                      // HISTORY is there
  struct stat folder {};                     // HISTORY itself, when it is
  std::string refusal;                       // why HISTORY cannot hold the user's history; "" when it can
  std::vector<KeptEntry> entries;            // the user's own, newest first
  std::vector<KeptEntry> partials;           // entries earlier versions were making, by the name they would take
  std::vector<std::filesystem::path> loose;  // held files of no entry of the user's
  long long highest = 0;                     // the highest number among both
};

HistoryScan ScanHistory(platform::FileOps& ops, const std::filesystem::path& data_folder);

// Why HISTORY itself, as lstat found it, cannot hold the user's history; "" when it can.
std::string HistoryFolderRefusal(const std::filesystem::path& history, const struct stat& st);

// The current data files, to tell an entry whose save landed from one whose
// save never did: the latter still holds a current file itself.
class CurrentDataFiles {
 public:
  CurrentDataFiles(platform::FileOps& ops, const std::filesystem::path& data_folder);
  CurrentDataFiles(platform::FileOps& ops, const std::filesystem::path& data_folder, const std::filesystem::path& var,
                   const std::filesystem::path& counters);
  bool Any() const { return have_[0] || have_[1]; }
  // Whether data file i (0 VAR.DAT, 1 COUNTERS.DAT) is there and another user's.
  bool Others(int i) const { return have_[i] && files_[i].st_uid != ::geteuid(); }
  // Whether a file, as lstat found it, is data file i as it is now (COUNTERS.DAT
  // not while a pair update waits to be completed).
  bool IsCurrent(int i, const struct stat& st) const;
  bool HeldBy(const KeptEntry& kept) const;

 private:
  struct stat files_[2]{};
  bool have_[2] = {false, false};
  bool pending_ = false;
};

// Removes an entry of the user's own and what it holds; a problem text or "".
std::string RemoveHistoryEntry(platform::FileOps& ops, const HistoryEntry& entry);
// Removes an entry whose save never landed, the files that hold a current data
// file last, so that what an interruption leaves of it still does not count.
std::string RemoveUnlandedEntry(platform::FileOps& ops, const KeptEntry& kept, const CurrentDataFiles& current);
// Removes the entries beyond the newest twenty of a list, newest first.
// With spare, the VAR.DAT of the first one removed, where it is an ordinary
// file of the user's own with no other name, becomes that spare instead.
std::string PruneHistory(platform::FileOps& ops, const std::vector<HistoryEntry>& entries,
                         const std::filesystem::path& spare = {});

// "cannot <what> <path>: <why>", errno read before anything else can change it.
std::string CannotText(const char* what, const std::filesystem::path& path);

}  // namespace session
