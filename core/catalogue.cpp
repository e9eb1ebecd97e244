// The catalogue state and its edits: each edit checks what it is given, then
// changes the records, the tapes and the totals together.
#include "core/catalogue.h"

#include <algorithm>
#include <utility>

#include "core/invariants.h"
#include "platform/model/number_text.h"

namespace core {
namespace {

// Keeps the show records, the Slot marks on the tapes and the running totals in agreement. AddShow
// and RemoveShow reach a tape through MarkSlots, which rewrites its marks, its two-digit count and
// the overall free total in one step, while the category totals are adjusted in the edit itself.
// Arguments are tested before anything is written, so a refused edit leaves no half-made change.
// Edits that can disturb the order of the table also reset the sort state.
bool IsCategory(int category) { return category >= 1 && category <= kCategories; }

// An empty text passes, so AddShow accepts an empty title; SetPhrase refuses one with a test of
// its own.
bool IsTitleText(std::string_view text) {
  return text.size() <= static_cast<std::size_t>(kTitleWidth) &&
         std::all_of(text.begin(), text.end(), IsTitleCharacter);
}

}  // namespace

bool IsTitleCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 122 && c != '"';
}

// Capacity 74 gives "X", 74 hyphens and "X74", 78 characters in all. Slot s therefore stands at
// index s + 1 and the count at index capacity + 2. The capacity must not be negative, as the cast
// would turn it into a huge length.
std::string EmptyTapeRecord(int capacity) {
  return "X" + std::string(static_cast<std::size_t>(capacity), '-') + "X" + platform::TwoDigitText(capacity);
}

int FreeCount(const std::string& tape_record) {
  // An unfilled entry is shorter than two characters, and size() - 2 would wrap around; it counts
  // as no free Slots.
  if (tape_record.size() < 2) return 0;
  std::size_t at = tape_record.size() - 2;
  return (tape_record[at] - '0') * 10 + (tape_record[at + 1] - '0');
}

Catalogue::Catalogue() { tape_table_.fill(std::string()); }

Catalogue::Catalogue(int tapes, int capacity, std::string date, const std::array<std::string, kLabels>& labels)
    : tapes_in_use_(tapes),
      tape_capacity_(capacity),
      empty_tape_text_(platform::TwoDigitText(capacity)),
      current_date_(std::move(date)) {
  // Tapes beyond those in use get an empty record too, so SetTapesInUse can raise the number
  // without building records.
  for (int t = 1; t <= MaxTapes; ++t) TapeRecord(t) = EmptyTapeRecord(capacity);
  // Only the tapes in use count here: 90 tapes of 74 Slots give 6660.
  free_slot_total_ = tapes * capacity;
  std::copy(labels.begin(), labels.end(), label_table_.begin() + 1);
}

std::array<std::string, kCategories> Catalogue::CategoryNames() const {
  return {CategoryName(1), CategoryName(2), CategoryName(3), CategoryName(4)};
}

int Catalogue::ShowCount() const {
  int shows = 0;
  for (int c = 1; c <= kCategories; ++c) shows += CategoryCount(c);
  return shows;
}

int Catalogue::FreeCount(int tape) const { return core::FreeCount(tape_table_.at(static_cast<std::size_t>(tape))); }

bool Catalogue::IsEmptyTape(int tape) const {
  const std::string& record = tape_table_.at(static_cast<std::size_t>(tape));
  // Compares the last two characters as text; a record too short to hold a count is not an empty
  // tape.
  return record.size() >= 2 && record.compare(record.size() - 2, 2, empty_tape_text_) == 0;
}

// The tape may be any from 1 to MaxTapes, in use or not. An empty range counts as free, so callers
// must check the length themselves.
bool Catalogue::SlotsFree(int tape, int start, int end) const {
  if (tape < 1 || tape > MaxTapes || start < 0 || end > tape_capacity_) return false;
  const std::string& record = tape_table_[static_cast<std::size_t>(tape)];
  for (int s = start; s < end; ++s) {
    if (record[static_cast<std::size_t>(s + 1)] != '-') return false;
  }
  return true;
}

std::optional<int> Catalogue::AddShow(int tape, int start, int length, std::string_view title, int category) {
  // The length is tested before SlotsFree, which would accept a show of no length.
  if (tape < 1 || tape > tapes_in_use_ || length < 1 || !SlotsFree(tape, start, start + length)) return std::nullopt;
  if (!IsCategory(category) || !IsTitleText(title)) return std::nullopt;
  // Record 300 stays vacant, so that every walk through the table meets a VacantRecord.
  auto free = std::find_if(show_table_.begin(), show_table_.begin() + MaxShows,
                           [](const ShowRecord& record) { return record.IsVacant(); });
  if (free == show_table_.begin() + MaxShows) return std::nullopt;
  *free = ShowRecord(length, title, category, tape, start);
  OccupySlots(tape, start, length);
  category_count_[static_cast<std::size_t>(category)] += 1;
  category_slots_[static_cast<std::size_t>(category)] += length;
  sort_state_ = SortOrder::kUnsorted;
  changed_flag_ = true;
  return static_cast<int>(free - show_table_.begin());
}

bool Catalogue::RemoveShow(int record) {
  if (record < 0 || record > MaxShows) return false;
  ShowRecord& show = show_table_[static_cast<std::size_t>(record)];
  if (show.IsVacant()) return false;
  // The Slots and totals are given back first because the tape, start, length and category are
  // read from the record that is cleared below.
  ReleaseSlots(show.Tape(), show.Start(), show.Length());
  category_count_[static_cast<std::size_t>(show.Category())] -= 1;
  category_slots_[static_cast<std::size_t>(show.Category())] -= show.Length();
  show = ShowRecord();
  sort_state_ = SortOrder::kUnsorted;
  changed_flag_ = true;
  return true;
}

bool Catalogue::SetCategory(int record, int category) {
  if (record < 0 || record > MaxShows || !IsCategory(category)) return false;
  ShowRecord& show = show_table_[static_cast<std::size_t>(record)];
  if (show.IsVacant()) return false;
  // The old category is taken out before the new one is added, so choosing the same category again
  // leaves the totals as they were.
  category_count_[static_cast<std::size_t>(show.Category())] -= 1;
  category_slots_[static_cast<std::size_t>(show.Category())] -= show.Length();
  category_count_[static_cast<std::size_t>(category)] += 1;
  category_slots_[static_cast<std::size_t>(category)] += show.Length();
  show.SetCategory(category);
  changed_flag_ = true;
  return true;
}

bool Catalogue::SwapTapes(int first, int second) {
  if (first < 1 || first > tapes_in_use_ || second < 1 || second > tapes_in_use_) return false;
  for (ShowRecord& show : show_table_) {
    if (show.IsVacant()) continue;
    // The two tests are alternatives within a single pass, so a show just moved to `first` is not
    // moved back again.
    if (show.Tape() == second) {
      show.SetTape(first);
    } else if (show.Tape() == first) {
      show.SetTape(second);
    }
  }
  // The free counts travel inside the records, and both tapes are in use, so the free total does
  // not change.
  std::swap(TapeRecord(first), TapeRecord(second));
  sort_state_ = SortOrder::kUnsorted;
  if (first != second) changed_flag_ = true;
  return true;
}

bool Catalogue::SetTapesInUse(int tapes) {
  if (tapes < 1 || tapes > MaxTapes) return false;
  // Runs only when the number goes down: from 12 to 9 it looks at tapes 10, 11 and 12.
  for (int t = tapes + 1; t <= tapes_in_use_; ++t) {
    if (!IsEmptyTape(t)) return false;
  }
  // Must come before tapes_in_use_ is overwritten, since it needs the old number: from 12 to 9
  // tapes of 74 Slots the total falls by 222.
  free_slot_total_ += (tapes - tapes_in_use_) * tape_capacity_;
  tapes_in_use_ = tapes;
  changed_flag_ = true;
  return true;
}

bool Catalogue::SetPhrase(int n, std::string_view phrase) {
  if (n < 1 || n > kTitlePhrases || phrase.empty() || !IsTitleText(phrase)) return false;
  label_table_[static_cast<std::size_t>(n)] = std::string(phrase);
  changed_flag_ = true;
  return true;
}

bool Catalogue::SetCategoryName(int category, std::string_view name) {
  // The category is checked first, so no entry number is worked out from a bad one; category 2 has
  // its name in entry 8 and its tag in entry 12.
  return IsCategory(category) && SetCategoryLabel(CategoryNameEntry(category), name, kCategoryNameWidth);
}

bool Catalogue::SetCategoryTag(int category, std::string_view tag) {
  return IsCategory(category) && SetCategoryLabel(CategoryTagEntry(category), tag, kCategoryTagWidth);
}

bool Catalogue::SetCategoryLabel(int entry, std::string_view text, int width) {
  if (text.empty() || text.size() > static_cast<std::size_t>(width) || !LabelProblem(entry, text).empty()) {
    return false;
  }
  label_table_[static_cast<std::size_t>(entry)] = std::string(text);
  changed_flag_ = true;
  return true;
}

bool Catalogue::SetCounterTable(const CounterTableEntries& table) {
  // Every reading is checked before the first is copied, so a bad one leaves the old table whole.
  // Entries above the tape capacity are neither checked nor copied.
  for (int k = 1; k <= tape_capacity_; ++k) {
    int reading = table[static_cast<std::size_t>(k)];
    if (reading < 0 || reading > kMostCounterReading) return false;
  }
  for (int k = 1; k <= tape_capacity_; ++k)
    counter_table_[static_cast<std::size_t>(k)] = table[static_cast<std::size_t>(k)];
  return true;
}

void Catalogue::OccupySlots(int tape, int start, int length) { MarkSlots(tape, start, length, 'X', -length); }

void Catalogue::ReleaseSlots(int tape, int start, int length) { MarkSlots(tape, start, length, '-', length); }

// Checks nothing itself: the callers must pass Slots that lie on the tape and are in the opposite
// state, or the counts drift from the marks. Taking Slots 10 to 12 of an empty 74-Slot tape marks
// indexes 11 to 13 and turns "74" into "71".
void Catalogue::MarkSlots(int tape, int start, int length, char mark, int free_change) {
  std::string& record = TapeRecord(tape);
  auto count_at = static_cast<std::size_t>(tape_capacity_ + 2);
  record.replace(static_cast<std::size_t>(start + 1), static_cast<std::size_t>(length),
                 static_cast<std::size_t>(length), mark);
  // The old count is read from the record before replace overwrites it. The core:: prefix is
  // needed because the member FreeCount, which takes a tape number, hides the free function.
  record.replace(count_at, std::string::npos, platform::TwoDigitText(core::FreeCount(record) + free_change));
  free_slot_total_ += free_change;
}

}  // namespace core
