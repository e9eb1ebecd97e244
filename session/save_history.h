// The history of saves: a save that replaces VAR.DAT or COUNTERS.DAT in the
// data folder keeps the pair as it stood in an entry of HISTORY beside them,
// two files side by side (NAME.VAR.DAT and NAME.COUNTERS.DAT). Entries are
// numbered in the order they are made, by a number that only rises whatever
// the clock says; the newest twenty are kept (and one more until the next
// save, which removes the oldest before it lands). An entry counts only once its
// save has landed, and only a HISTORY folder and entries of the user's own
// are used. Every file call goes through FileOps.
#pragma once

#include <sys/stat.h>

#include <compare>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/devices.h"
#include "platform/system/file_pair.h"
#include "platform/system/safe_file.h"

namespace session {

inline constexpr const char* kHistoryFolder = "HISTORY";
inline constexpr std::size_t kHistoryKept = 20;

// Which entry a name stands for. An entry is named by its number and the
// time of its save in UTC ("000042_2026-12-23_18-17-05Z"); entries of the
// earlier naming ("2026-12-23_18-17-05", "..._18-17-05-2" for a later save in
// the same second, local time) have number 0 and are older than every
// numbered one.
struct HistoryStamp {
  long long number = 0;
  std::string time;  // "2026-12-23_18-17-05"
  int sequence = 1;  // earlier naming only
  auto operator<=>(const HistoryStamp&) const = default;
};

std::string HistoryName(const HistoryStamp& stamp);
// The stamp of entry `number`, made at `when`.
HistoryStamp StampOf(std::time_t when, long long number);
// The stamp an entry's name stands for; nothing for any other name.
std::optional<HistoryStamp> ParseHistoryName(std::string_view name);
// The time of the save in local time as the listing shows it: "2026-12-23 18:17:05".
std::string ShownTime(const HistoryStamp& stamp);

// An entry: VAR.DAT and COUNTERS.DAT as they were, kept in HISTORY as
// NAME.VAR.DAT and NAME.COUNTERS.DAT, or, as earlier versions kept them, in a
// folder NAME of their own under their own names.
struct HistoryEntry {
  HistoryStamp stamp;
  std::filesystem::path folder;  // HISTORY, or the entry's own folder
  std::string prefix;            // "NAME." before each kept file's name; "" in a folder of its own
  // Where the entry keeps a data file (core::kVarFile or core::kCounterFile).
  std::filesystem::path File(std::string_view data_file) const { return folder / (prefix + std::string(data_file)); }
  // Where the entry is, as messages name it: its folder, or HISTORY/NAME.*.
  std::string Place() const;
};

// The kept pairs of a data folder, the newest twenty, newest first: the
// user's own entries in a HISTORY of the user's own, less any that holds a
// current data file itself (its save never landed). An empty list when
// HISTORY cannot be used.
std::vector<HistoryEntry> ListHistory(const std::filesystem::path& data_folder,
                                      platform::FileOps& ops = platform::SystemFileOps());

// Why HISTORY cannot hold this user's history ("" when it can, or is not
// there yet): not a folder, a link, someone else's, or writable by others.
std::string HistoryRefusal(const std::filesystem::path& data_folder, platform::FileOps& ops);

// What saves that were cut short left in HISTORY, put right under the
// folder's lock: an entry whose save landed takes its place, one whose save
// never landed goes. A problem text, or "".
std::string FinishInterruptedHistory(const platform::Drive& drive);

// One save's part in the history, made before the save renames anything. When
// the save goes into the data folder (not onto a backup disk), Keep looks at
// HISTORY (putting right what an interrupted save left there) and puts the
// pair as it is into an entry that does not count yet, since it still holds
// a current data file itself, removes the oldest beyond the twenty before it
// and syncs HISTORY; once the save's renames are made, Landed says so and the
// entry counts, the newest whatever the clock says. A save that does not land
// leaves no entry and costs none.
class HistoryKeeping {
 public:
  HistoryKeeping(const platform::Drive& drive, std::time_t now = std::time(nullptr));
  ~HistoryKeeping();
  HistoryKeeping(const HistoryKeeping&) = delete;
  HistoryKeeping& operator=(const HistoryKeeping&) = delete;

  // The files the save is about to rename new ones over, by their own names
  // (VAR.DAT, COUNTERS.DAT) and where they are (the file the save replaces):
  // each kept as a second name for it, at no cost in room. The other data
  // file is kept as a copy, or as a second name for the newest entry's copy
  // when it has not changed since. HISTORY is synced then.
  using Replaced = std::vector<std::pair<const char*, std::filesystem::path>>;
  void Keep(const Replaced& replaced);
  // The save's renames are made: the entry counts.
  void Landed();
  // After the data folder's sync: what the user hears of the history.
  void Finish();

  // Why the pair could not be kept (the save goes ahead all the same), or why
  // an old entry could not be removed; "" when neither happened.
  const std::string& problem() const { return problem_; }
  // Where the oldest pair's room waits for the next save's new file.
  std::filesystem::path Spare() const;
  // The problem as the user hears of it; "" when there is none.
  std::string Warning() const;
  // The entry made, once its save has landed.
  const std::optional<HistoryEntry>& entry() const { return entry_; }

 private:
  // The data file the save leaves as it is, into the entry being made.
  std::string KeepOther(const char* name, std::filesystem::path file);
  // The pair is not kept, for this reason ("" when there was nothing to keep).
  void Abandon(const std::string& problem);
  // HISTORY made, or found, as a folder of the user's own that only the user
  // may enter: "" when it is one, or why not.
  std::string OwnHistory();
  // The files of the entry being made, so far.
  void RemoveMade();

  // What Keep looks at first: the current files, and HISTORY as it stands.
  void Look(const Replaced& replaced);

  const platform::Drive& drive_;
  platform::FileOps& ops_;
  std::filesystem::path data_folder_;
  std::filesystem::path history_;
  HistoryEntry making_;  // the entry while it is being made
  std::optional<HistoryEntry> entry_;
  std::vector<std::filesystem::path> made_files_;  // in the order they were made
  std::vector<std::filesystem::path> held_files_;  // the replaced files of other users, held until the save lands
  bool others_[2] = {false, false};                // whether VAR.DAT, COUNTERS.DAT are another user's
  std::filesystem::path current_[2];               // VAR.DAT and COUNTERS.DAT as the drive finds them
  std::time_t now_;
  struct stat seen_ {};  // HISTORY as the look found it
  bool seen_present_ = false;
  HistoryStamp stamp_;
  std::vector<HistoryEntry> listed_;  // the entries before this one, newest first
  std::optional<HistoryEntry> newest_;
  std::string problem_;
  std::string unsynced_;  // why HISTORY could not be synced, once the entry is made
  std::string pruned_;    // why an old entry could not be removed
  bool active_ = false;
};

// How the history followed a save: what the user should hear of ("" when all
// went well), and the entry that holds the pair replaced (empty when none).
struct HistoryOutcome {
  std::string warning;
  std::optional<HistoryEntry> entry;
};

// A data file of the folder in the drive (VAR.DAT or COUNTERS.DAT, by its own
// name) saved through the safe save, the pair it replaces kept in the history.
platform::SaveResult SaveKeepingHistory(platform::Drive& drive, const char* name, std::string_view bytes,
                                        HistoryOutcome& outcome, std::time_t now = std::time(nullptr));
// VAR.DAT and COUNTERS.DAT replaced together (platform::SavePair), the pair
// they replace kept: once VAR.DAT is new, also while COUNTERS.DAT waits for
// the pair update to be completed.
platform::PairResult SavePairKeepingHistory(platform::Drive& drive, std::string_view var_dat, std::string_view counters,
                                            HistoryOutcome& outcome, std::time_t now = std::time(nullptr));

}  // namespace session
