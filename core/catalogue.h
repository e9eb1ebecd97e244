// The catalogue state: everything REELKP holds in memory while it runs. One
// Catalogue is owned by the program and handed to every command. The state is
// private: the commands read it through the accessors and change it only
// through the edits, each of which keeps the records, the TapeTable, every
// total, SortState and ChangedFlag in step. CheckInvariants
// (core/invariants.h) says what in step means.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/show_record.h"

namespace core {

inline constexpr int MaxTapes = 90;
inline constexpr int MaxShows = 300;
// Every start, length and free count on a tape is two digits.
inline constexpr int kMostTapeCapacity = 99;

// The categories are numbered 1 to 4; a show of the fourth is a Keeper.
inline constexpr int kCategories = 4;
inline constexpr int kKeeper = 4;
// LabelTable entries 1 to 14: the title phrases of F3 to F8 (1-6), the
// category names (7-10) and the category tags (11-14).
inline constexpr int kTitlePhrases = 6;
// The longest category name and tag a category may be given.
inline constexpr int kCategoryNameWidth = 28;
inline constexpr int kCategoryTagWidth = 8;
inline constexpr int kLabels = 14;
// The LabelTable entries of category c's name and tag.
constexpr int CategoryNameEntry(int category) { return kTitlePhrases + category; }
constexpr int CategoryTagEntry(int category) { return kTitlePhrases + kCategories + category; }
// The highest counter reading the counter file may hold.
inline constexpr int kMostCounterReading = 32767;

// The order ShowTable is known to be in; the values are those of SortState.
enum class SortOrder { kUnsorted = 0, kByLength = 1, kByTitle = 2, kByTape = 3 };

using ShowTableRecords = std::array<ShowRecord, MaxShows + 1>;
using TapeTableRecords = std::array<std::string, MaxTapes + 1>;
// Entries 1 to 14; entry 0 is unused.
using LabelTableEntries = std::array<std::string, kLabels + 1>;
// Entry k is the counter reading after k Slots; entry 0 is always 0.
using CounterTableEntries = std::array<int, kMostTapeCapacity + 1>;
// Indexed 1 to 4 by category; entry 0 unused.
using CategoryTotals = std::array<int, kCategories + 1>;

class Catalogue {
 public:
  // Empty tables: every record vacant, every tape entry an empty text. What
  // start-up holds before the data files are read.
  Catalogue();
  // A catalogue of `tapes` empty tapes of `capacity` Slots, last updated on
  // `date`, with LabelTable entries 1 to 14 from `labels` and every counter
  // reading 0.
  Catalogue(int tapes, int capacity, std::string date, const std::array<std::string, kLabels>& labels);

  // ShowTable records 0 to 300; a VacantRecord where no show is.
  const ShowTableRecords& ShowTable() const { return show_table_; }
  // TapeTable entries 0 to 90; entry t is "X", a character a Slot ("-" free,
  // "X" taken), "X" and the FreeCount in two digits. Entry 0 is empty.
  const TapeTableRecords& TapeTable() const { return tape_table_; }
  const LabelTableEntries& LabelTable() const { return label_table_; }
  const std::string& LabelTable(int entry) const { return label_table_.at(static_cast<std::size_t>(entry)); }
  // Phrase n (1 to 6) is what F(n + 2) inserts into a title.
  const std::string& TitleShorthand(int n) const { return LabelTable(n); }
  const std::string& CategoryName(int category) const { return LabelTable(CategoryNameEntry(category)); }
  const std::string& CategoryTag(int category) const { return LabelTable(CategoryTagEntry(category)); }
  std::array<std::string, kCategories> CategoryNames() const;
  const CounterTableEntries& CounterTable() const { return counter_table_; }
  int CounterTable(int slots) const { return counter_table_.at(static_cast<std::size_t>(slots)); }

  // The number of shows of a category (1 to 4), and their length in Slots;
  // as tables, indexed by category with entry 0 unused.
  int CategoryCount(int category) const { return category_count_.at(static_cast<std::size_t>(category)); }
  int CategorySlots(int category) const { return category_slots_.at(static_cast<std::size_t>(category)); }
  const CategoryTotals& CategoryCount() const { return category_count_; }
  const CategoryTotals& CategorySlots() const { return category_slots_; }
  // The number of shows in the catalogue: the four CategoryCount together.
  int ShowCount() const;
  // The free Slots of the tapes in use.
  int FreeSlotTotal() const { return free_slot_total_; }
  int TapesInUse() const { return tapes_in_use_; }
  int TapeCapacity() const { return tape_capacity_; }
  // The FreeCount of an empty tape: TapeCapacity in two digits.
  const std::string& EmptyTapeText() const { return empty_tape_text_; }
  const std::string& CurrentDate() const { return current_date_; }
  // The day after CurrentDate as NextDay last worked it out.
  const std::string& NextDate() const { return next_date_; }

  SortOrder SortState() const { return sort_state_; }
  bool ChangedFlag() const { return changed_flag_; }
  bool ReloadPending() const { return reload_pending_; }
  bool CounterFilePending() const { return counter_file_pending_; }
  bool FromBackup() const { return from_backup_; }
  bool ColourScheme() const { return colour_scheme_; }
  bool PrinterPresent() const { return printer_present_; }

  // The free Slots of a tape: its FreeCount.
  int FreeCount(int tape) const;
  // A tape is empty when its FreeCount is EmptyTapeText.
  bool IsEmptyTape(int tape) const;
  // True when Slots start to end - 1 of the tape are all free.
  bool SlotsFree(int tape, int start, int end) const;

  // The edits. Each one checks what it is given and, when that would break a
  // rule of the catalogue, changes nothing and says so with false (or no
  // record number).

  // Records a show in the lowest VacantRecord below record 300: its Slots are
  // marked taken, FreeCount, FreeSlotTotal and the category's totals follow,
  // SortState becomes unsorted and ChangedFlag is set. Refused when records 0
  // to 299 are all taken, or when the show does not fit: tape not in use, no
  // length, beyond the end of the tape, a Slot already taken, a category not
  // 1 to 4, or a title of more than 28 characters or with a character no
  // title may hold. Gives the record number.
  std::optional<int> AddShow(int tape, int start, int length, std::string_view title, int category);
  // The exact reverse: the record becomes a VacantRecord where it stands, so
  // the table is no longer packed and SortState becomes unsorted.
  bool RemoveShow(int record);
  // Moves a show to another category (or the same one), its count and Slots
  // with it; sets ChangedFlag. SortState stays: the order of tape and start
  // does not change, and titles and lengths only among shows equal in them.
  bool SetCategory(int record, int category);
  // Exchanges the numbers of two tapes in use: their TapeRecords trade places
  // and their shows move with them. SortState becomes unsorted; ChangedFlag is
  // set when the two differ.
  bool SwapTapes(int first, int second);
  // Brings tapes into use or takes the highest out of use; those taken out
  // must be empty. FreeSlotTotal follows; ChangedFlag is set, also when the
  // number stays.
  bool SetTapesInUse(int tapes);
  // Title phrase n (1 to 6): 1 to 28 characters a title may hold. Sets ChangedFlag.
  bool SetPhrase(int n, std::string_view phrase);
  // The name of category 1 to 4: 1 to 28 characters of the code page, no
  // control code and no double quote, so that the STATUS report's grid keeps
  // its bar. Sets ChangedFlag.
  bool SetCategoryName(int category, std::string_view name);
  // Its tag, shown from column 73 of a show line: 1 to 8 such characters, so
  // that the line still ends by column 80. Sets ChangedFlag.
  bool SetCategoryTag(int category, std::string_view tag);
  // Counter readings 1 to TapeCapacity, each 0 to 32767; entry 0 stays 0.
  // ChangedFlag is not touched: the counter file is written at once.
  bool SetCounterTable(const CounterTableEntries& table);
  // A date MM/DD/YY; ChangedFlag is not touched.
  bool SetCurrentDate(std::string_view date);
  // Sets NextDate to the day after CurrentDate (in core/dates.cpp).
  void NextDay();
  // Sorts records 0 to 299 into the order and records it in SortState (in
  // core/show_sort.cpp). The unsorted order changes nothing.
  void SortShowTable(SortOrder order);
  // The table is no longer known to be in any order.
  void MarkUnsorted() { sort_state_ = SortOrder::kUnsorted; }

  // The session flags.
  void MarkChanged() { changed_flag_ = true; }
  void MarkSaved() { changed_flag_ = false; }
  void SetReloadPending(bool pending) { reload_pending_ = pending; }
  void SetCounterFilePending(bool pending) { counter_file_pending_ = pending; }
  void SetFromBackup(bool from_backup) { from_backup_ = from_backup; }
  void SetColourScheme(bool on) { colour_scheme_ = on; }
  void SetPrinterPresent(bool present) { printer_present_ = present; }

 private:
  // The loader fills the state from the data files and checks it.
  friend class CatalogueReader;
  // Tests build broken states with it (tests/support/catalogue_builder.h),
  // which no program links.
  friend class CatalogueBuilder;

  // Marks Slots start to start + length - 1 of a tape taken or free; its
  // FreeCount and FreeSlotTotal follow.
  void OccupySlots(int tape, int start, int length);
  void ReleaseSlots(int tape, int start, int length);
  void MarkSlots(int tape, int start, int length, char mark, int free_change);
  // A category's name or tag: 1 to `width` characters a label may hold.
  bool SetCategoryLabel(int entry, std::string_view text, int width);
  std::string& TapeRecord(int tape) { return tape_table_.at(static_cast<std::size_t>(tape)); }

  ShowTableRecords show_table_;
  TapeTableRecords tape_table_;
  LabelTableEntries label_table_;
  CounterTableEntries counter_table_{};
  CategoryTotals category_count_{};
  CategoryTotals category_slots_{};
  int free_slot_total_ = 0;
  int tapes_in_use_ = 0;
  int tape_capacity_ = 0;
  std::string empty_tape_text_;
  std::string current_date_;
  std::string next_date_;

  SortOrder sort_state_ = SortOrder::kUnsorted;
  // Set while the catalogue has changes that VAR.DAT does not hold yet.
  bool changed_flag_ = false;
  // Set once a backup has been read: the control menu then starts afresh.
  bool reload_pending_ = false;
  // Set after a backup has been read, or after a counter reset that could not
  // save COUNTERS.DAT: the counter readings have yet to reach the data folder,
  // and go there with the next VAR.DAT written there.
  bool counter_file_pending_ = false;
  // Set after a backup has been read, until the catalogue read from it has
  // been saved in the data folder.
  bool from_backup_ = false;
  // The screens set colours of their own.
  bool colour_scheme_ = false;
  bool printer_present_ = false;
};

// A character a title (and a title phrase) may hold: codes 32 to 122 but the
// double quote, which would end the record in the data file.
bool IsTitleCharacter(char c);

// The empty TapeRecord for a capacity: "X", capacity hyphens, "X", capacity as two digits.
std::string EmptyTapeRecord(int capacity);
// The FreeCount of a TapeRecord: its last two characters as a number.
int FreeCount(const std::string& tape_record);

}  // namespace core
