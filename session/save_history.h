// The history of saves: before a save replaces VAR.DAT or COUNTERS.DAT in the
// data folder, the pair as it stood is copied into a folder of its own in
// HISTORY beside them, named by the date and time of that save; the newest
// twenty are kept, the oldest removed only once the new save has landed.
#pragma once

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

// When a pair was replaced: the local time as "2026-12-23_18-17-05", and a
// sequence from 2 on for later saves in the same second ("..._18-17-05-2").
struct HistoryStamp {
  std::string time;
  int sequence = 1;
  auto operator<=>(const HistoryStamp&) const = default;
};

std::string HistoryName(const HistoryStamp& stamp);
HistoryStamp StampOf(std::time_t when, int sequence = 1);
// The stamp an entry's name stands for; nothing for any other name.
std::optional<HistoryStamp> ParseHistoryName(std::string_view name);
// The time as the listing shows it: "2026-12-23 18:17:05".
std::string ShownTime(const HistoryStamp& stamp);

struct HistoryEntry {
  HistoryStamp stamp;
  std::filesystem::path folder;  // holds VAR.DAT and COUNTERS.DAT as they were
};

// The kept pairs of a data folder, newest first.
std::vector<HistoryEntry> ListHistory(const std::filesystem::path& data_folder);

// Removes the oldest entries beyond `kept`, and what interrupted copies left;
// nothing else in HISTORY is touched. A problem text, or "".
std::string PruneHistory(const std::filesystem::path& data_folder, std::size_t kept = kHistoryKept);

// Which of the pair a save replaces.
enum class Replacing { kVarDat, kCounters, kBoth };

// One save's part in the history, made just before the save. When the save
// goes into the data folder (not onto a backup disk), the pair as the drive
// finds it goes into a new entry: a file the save replaces as a second name
// for it (the save renames a new file over the old one, so the old bytes stay
// as they are, at no cost in room), the other as a copy, so that no file in
// the history is one of the current files once the save has landed. A save
// that fails has replaced nothing, so without Landed the entry goes again
// with this object.
class HistoryKeeping {
 public:
  HistoryKeeping(const platform::Drive& drive, Replacing replacing, std::time_t now = std::time(nullptr));
  ~HistoryKeeping();
  HistoryKeeping(const HistoryKeeping&) = delete;
  HistoryKeeping& operator=(const HistoryKeeping&) = delete;

  // The save has replaced the pair: the entry stays, the oldest beyond twenty go.
  void Landed();
  // Why the pair could not be kept (the save goes ahead all the same), or why
  // an old entry could not be removed; "" when neither happened.
  const std::string& problem() const { return problem_; }
  // The problem as the user hears of it: what the history could not do, and
  // why; "" when there is none.
  std::string Warning() const;
  // The entry made, or empty.
  const std::filesystem::path& entry() const { return entry_; }

 private:
  std::filesystem::path data_folder_;
  std::filesystem::path entry_;
  std::string problem_;
  bool landed_ = false;
};

// How the history followed a save: what the user should hear of ("" when all
// went well), and the entry that holds the pair replaced (empty when none).
struct HistoryOutcome {
  std::string warning;
  std::filesystem::path entry;
};

// A data file of the folder in the drive (VAR.DAT or COUNTERS.DAT, by its own
// name) saved through the safe save, the pair it replaces kept in the history.
platform::SaveResult SaveKeepingHistory(platform::Drive& drive, const char* name, std::string_view bytes,
                                        HistoryOutcome& outcome);
// VAR.DAT and COUNTERS.DAT replaced together (platform::SavePair), the pair
// they replace kept: once VAR.DAT is new, also while COUNTERS.DAT waits for
// the pair update to be completed.
platform::PairResult SavePairKeepingHistory(platform::Drive& drive, std::string_view var_dat, std::string_view counters,
                                            HistoryOutcome& outcome);

}  // namespace session
