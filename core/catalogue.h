// The catalogue state: everything REELKP holds in memory while it runs. One
// Catalogue is owned by the program and handed to every command.
#pragma once

#include <array>
#include <string>

namespace core {

inline constexpr int MaxTapes = 90;
inline constexpr int MaxShows = 300;
inline constexpr int kRecordLength = 35;
inline const std::string VacantRecord(kRecordLength, '~');

// ShowRecord columns (1-based): length 1-2, title 3-30, category 31, tape 32-33, start 34-35.
inline constexpr int kTitleWidth = 28;

// The categories are numbered 1 to 4; a show of the fourth is a Keeper.
inline constexpr int kCategories = 4;
inline constexpr int kKeeper = 4;

// The order ShowTable is known to be in; the values are those of SortState.
enum class SortOrder { kUnsorted = 0, kByLength = 1, kByTitle = 2, kByTape = 3 };

struct Catalogue {
  // ShowTable records 0 to 300, each 35 characters; VacantRecord where no show is.
  std::array<std::string, MaxShows + 1> ShowTable;
  // TapeTable entries 0 to 90; entry t is "X", one character a Slot, "X", FreeCount.
  std::array<std::string, MaxTapes + 1> TapeTable;
  // LabelTable entries 1 to 14 (entry 0 unused): phrases 1-6, names 7-10, tags 11-14.
  std::array<std::string, 15> LabelTable;
  // CounterTable entries 0 to 99: the counter reading after k Slots.
  std::array<int, 100> CounterTable{};

  // Indexed 1 to 4 by category; entry 0 unused.
  std::array<int, 5> CategoryCount{};
  std::array<int, 5> CategorySlots{};
  int FreeSlotTotal = 0;
  int TapesInUse = 0;
  int TapeCapacity = 0;
  std::string EmptyTapeText;
  std::string CurrentDate;
  std::string NextDate;

  SortOrder SortState = SortOrder::kUnsorted;
  // Set while the catalogue has changes that VAR.DAT does not hold yet.
  bool ChangedFlag = false;
  // Set once a backup has been read: the control menu then starts afresh.
  bool ReloadPending = false;
  // Set after a backup has been read: its counter readings have yet to reach
  // the data folder, and go there with the next VAR.DAT written there.
  bool CounterFilePending = false;
  // The screens set colours of their own.
  bool ColourScheme = false;
  bool PrinterPresent = false;

  // Empty tables: every record vacant, every tape entry empty text.
  Catalogue();

  const std::string& CategoryName(int category) const { return LabelTable[static_cast<std::size_t>(category + 6)]; }
  const std::string& CategoryTag(int category) const { return LabelTable[static_cast<std::size_t>(category + 10)]; }
  std::array<std::string, 4> CategoryNames() const;
  bool Colours() const { return ColourScheme; }
};

// Field access on ShowRecords.
inline bool IsVacant(const std::string& record) { return record.empty() || record[0] == '~'; }
int RecordLength(const std::string& record);    // columns 1-2
std::string RecordTitle(const std::string& record);  // columns 3-30, padded
int RecordCategory(const std::string& record);  // column 31
int RecordTape(const std::string& record);      // columns 32-33
int RecordStart(const std::string& record);     // columns 34-35

// The empty TapeRecord for a capacity: "X", capacity hyphens, "X", capacity as two digits.
std::string EmptyTapeRecord(int capacity);
// The FreeCount of a TapeRecord: its last two characters as a number.
int FreeCount(const std::string& tape_record);

}  // namespace core
