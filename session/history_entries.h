// How HISTORY stands, read in one pass over its names: what a save, the
// listing and the clean-up after an interrupted save all go by.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/safe_file.h"
#include "session/save_history.h"

namespace session {

// An entry with its kept files as lstat found them.
struct KeptEntry {
  HistoryEntry entry;
  struct stat files[2]{};  // VAR.DAT, COUNTERS.DAT
  bool have[2] = {false, false};
};

struct HistoryScan {
  bool present = false;             // HISTORY is there
  struct stat folder {};            // HISTORY itself, when it is
  std::string refusal;              // why HISTORY cannot hold the user's history; "" when it can
  std::vector<KeptEntry> entries;   // the user's own, newest first
  std::vector<KeptEntry> partials;  // entries earlier versions were making, by the name they would take
  long long highest = 0;            // the highest number among both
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
  bool HeldBy(const KeptEntry& kept) const;
  // Whether data file i (VAR.DAT 0, COUNTERS.DAT 1) is there and another user's.
  bool Others(int i) const { return have_[i] && files_[i].st_uid != ::geteuid(); }

 private:
  struct stat files_[2]{};
  bool have_[2] = {false, false};
  bool pending_ = false;
};

// Removes an entry of the user's own and what it holds; a problem text or "".
std::string RemoveHistoryEntry(platform::FileOps& ops, const HistoryEntry& entry);
// Removes the entries beyond the newest twenty of a list, newest first.
std::string PruneHistory(platform::FileOps& ops, const std::vector<HistoryEntry>& entries);

// "cannot <what> <path>: <why>", errno read before anything else can change it.
std::string CannotText(const char* what, const std::filesystem::path& path);

}  // namespace session
