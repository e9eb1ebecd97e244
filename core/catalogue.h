// The catalogue state: everything REELKP holds in memory while it runs. One
// Catalogue is owned by the program and handed to every command.
#pragma once

#include <array>
#include <string>

#include "core/show_record.h"

namespace core {

inline constexpr int MaxTapes = 90;
inline constexpr int MaxShows = 300;
// The categories are numbered 1 to 4; a show of the fourth is a Keeper.
inline constexpr int kCategories = 4;
inline constexpr int kKeeper = 4;

// The order ShowTable is known to be in; the values are those of SortState.
enum class SortOrder { kUnsorted = 0, kByLength = 1, kByTitle = 2, kByTape = 3 };

struct Catalogue {
  // ShowTable records 0 to 300; a VacantRecord where no show is.
  std::array<ShowRecord, MaxShows + 1> ShowTable;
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

// The empty TapeRecord for a capacity: "X", capacity hyphens, "X", capacity as two digits.
std::string EmptyTapeRecord(int capacity);
// The FreeCount of a TapeRecord: its last two characters as a number.
int FreeCount(const std::string& tape_record);

}  // namespace core
