// CheckInvariants: the catalogue's rules checked item by item, then the shows
// against their tapes and the totals against the shows.
#include "core/invariants.h"

#include <algorithm>
#include <array>

#include "core/dates.h"
#include "core/item_reader.h"
#include "core/show_sort.h"
#include "platform/model/number_text.h"

namespace core {
namespace {

// Collects breaches of the catalogue's rules as messages and changes nothing in the catalogue.
// Checker::Run judges the header first, then each tape and show through the free functions
// TapeProblem and ShowProblem, which can also be called without a Checker. Those passes record
// which items are sound in tape_ok_, show_ok_ and all_shows_ok_, and CheckAcross reads these
// flags, so it must come after them. An empty string from one of the Problem functions means the
// item is sound.
std::string CategoryText(int c) { return "category " + std::to_string(c); }

std::string Number(int n) { return std::to_string(n); }

// The rules of each item on its own; records that break them are left out of
// the checks across items.
class Checker {
 public:
  explicit Checker(const Catalogue& cat) : cat_(cat) {}

  // The order matters: a capacity out of range stops everything, since later passes use it as a
  // loop bound and an index. The result is moved out of breaches_, so a Checker is good for one
  // Run.
  std::vector<InvariantBreach> Run() {
    if (!CheckHeader()) return std::move(breaches_);
    CheckTapes();
    CheckShows();
    CheckLabels();
    CheckCounters();
    CheckAcross();
    CheckSortState();
    return std::move(breaches_);
  }

 private:
  void Breach(InvariantItem item, int index, std::string message) {
    breaches_.push_back({item, index, std::move(message)});
  }

  // False when TapeCapacity is beyond use: nothing else can be judged then.
  bool CheckHeader() {
    const int capacity = cat_.TapeCapacity();
    if (capacity < 1 || capacity > kMostTapeCapacity) {
      Breach(InvariantItem::kTapeCapacity, 0, "the tape capacity must be 1 to 99, not " + Number(capacity));
      return false;
    }
    if (std::string problem = EmptyTapeTextProblem(cat_.EmptyTapeText(), capacity); !problem.empty()) {
      Breach(InvariantItem::kEmptyTapeText, 0, problem);
    }
    const int tapes = cat_.TapesInUse();
    if (tapes < 1 || tapes > MaxTapes) {
      Breach(InvariantItem::kTapesInUse, 0, "the number of tapes in use must be 1 to 90, not " + Number(tapes));
    } else {
      // Left at 0 when out of range, which makes the tape and show checks skip the in-use limit
      // instead of judging every item against a bad number.
      tapes_in_use_ = tapes;
    }
    if (std::string problem = DateProblem(cat_.CurrentDate()); !problem.empty()) {
      Breach(InvariantItem::kCurrentDate, 0, problem);
    }
    return true;
  }

  void CheckTapes() {
    if (!cat_.TapeTable()[0].empty()) Breach(InvariantItem::kTape, 0, "tape 0 is not used and must be empty");
    for (int t = 1; t <= MaxTapes; ++t) {
      const std::string& record = cat_.TapeTable()[static_cast<std::size_t>(t)];
      if (std::string problem = TapeProblem(t, record, tapes_in_use_, cat_.TapeCapacity()); !problem.empty()) {
        Breach(InvariantItem::kTape, t, problem);
        all_tapes_ok_ = false;
        continue;
      }
      tape_ok_[static_cast<std::size_t>(t)] = true;
    }
  }

  void CheckShows() {
    // Runs up to and including MaxShows: the table has one record more than the catalogue may
    // hold, and ShowProblem demands that this last one stay vacant.
    for (int r = 0; r <= MaxShows; ++r) {
      const ShowRecord& record = cat_.ShowTable()[static_cast<std::size_t>(r)];
      if (std::string problem = ShowProblem(r, record.Text(), tapes_in_use_, cat_.TapeCapacity()); !problem.empty()) {
        Breach(InvariantItem::kShow, r, problem);
        all_shows_ok_ = false;
        continue;
      }
      show_ok_[static_cast<std::size_t>(r)] = true;
    }
  }

  void CheckLabels() {
    for (int i = 1; i <= kLabels; ++i) {
      if (std::string problem = LabelProblem(i, cat_.LabelTable(i)); !problem.empty()) {
        Breach(InvariantItem::kLabel, i, "label " + Number(i) + ": " + problem);
      }
    }
  }

  void CheckCounters() {
    if (int first = cat_.CounterTable(0); first != 0) {
      Breach(InvariantItem::kCounter, 0, "counter reading 0 must be 0, not " + Number(first));
    }
    // Readings beyond the capacity are not looked at; CheckHeader has already kept the capacity
    // within 1 to 99.
    for (int k = 1; k <= cat_.TapeCapacity(); ++k) {
      int reading = cat_.CounterTable(k);
      if (reading < 0 || reading > kMostCounterReading) {
        Breach(InvariantItem::kCounter, k,
               "counter reading " + Number(k) + " must be 0 to 32767, not " + Number(reading));
      }
    }
  }

  // The shows against their tapes and the totals: every Slot of a show marked
  // "X", no two shows sharing a Slot, every "X" belonging to a show, and the
  // category totals and the free total adding up.
  void CheckAcross() {
    // owner[tape][slot] is the first show record seen on that Slot. The fill with -1 is needed
    // because 0 is a valid record number.
    std::array<std::array<int, kMostTapeCapacity>, MaxTapes + 1> owner{};
    for (auto& tape : owner) tape.fill(-1);
    std::array<int, kCategories + 1> count{}, slots{};
    for (int r = 0; r <= MaxShows; ++r) {
      const ShowRecord& record = cat_.ShowTable()[static_cast<std::size_t>(r)];
      // Only sound records get past here, so the tape, category and Slots taken from them fit the
      // arrays.
      if (!show_ok_[static_cast<std::size_t>(r)] || record.IsVacant()) continue;
      const int tape = record.Tape();
      auto c = static_cast<std::size_t>(record.Category());
      count[c] += 1;
      slots[c] += record.Length();
      auto ti = static_cast<std::size_t>(tape);
      bool overlap_told = false, unmarked_told = false;
      // End is one past the last Slot: a show with Start 10 and End 13 takes Slots 10, 11 and 12.
      // Slot s is character s + 1 of the tape text, after the guard at 0, so Slot 10 is character
      // 11.
      for (int s = record.Start(); s < record.End(); ++s) {
        int& first = owner[ti][static_cast<std::size_t>(s)];
        if (first >= 0 && !overlap_told) {
          Breach(InvariantItem::kShow, r,
                 "show record " + Number(r) + " overlaps show record " + Number(first) + " on tape " + Number(tape) +
                     " at Slot " + Number(s));
          overlap_told = true;
        }
        // Keeps the earliest record as owner, so a third show on the same Slot is also reported
        // against the first one.
        if (first < 0) first = r;
        if (tape_ok_[ti] && cat_.TapeTable()[ti][static_cast<std::size_t>(s + 1)] != 'X' && !unmarked_told) {
          Breach(InvariantItem::kShow, r,
                 "show record " + Number(r) + ": Slot " + Number(s) + " of tape " + Number(tape) +
                     " is not marked 'X' on the tape");
          unmarked_told = true;
        }
      }
    }
    if (!all_shows_ok_) return;  // the totals cannot be judged with records left out

    for (int t = 1; t <= MaxTapes; ++t) {
      auto ti = static_cast<std::size_t>(t);
      // A tape whose form is broken was already reported; its text may be too short to index by
      // Slot.
      if (!tape_ok_[ti]) continue;
      for (int s = 0; s < cat_.TapeCapacity(); ++s) {
        if (cat_.TapeTable()[ti][static_cast<std::size_t>(s + 1)] == 'X' &&
            owner[ti][static_cast<std::size_t>(s)] < 0) {
          Breach(InvariantItem::kTape, t,
                 "tape " + Number(t) + ": Slot " + Number(s) + " is marked 'X' but no show occupies it");
          break;
        }
      }
    }
    for (int c = 1; c <= kCategories; ++c) {
      auto ci = static_cast<std::size_t>(c);
      if (cat_.CategoryCount(c) != count[ci]) {
        Breach(InvariantItem::kCategoryCount, c,
               "the number of shows of " + CategoryText(c) + " says " + Number(cat_.CategoryCount(c)) + " but " +
                   Number(count[ci]) + " are recorded");
      }
      if (cat_.CategorySlots(c) != slots[ci]) {
        Breach(InvariantItem::kCategorySlots, c,
               "the Slots of " + CategoryText(c) + " say " + Number(cat_.CategorySlots(c)) + " but the " +
                   CategoryText(c) + " shows take " + Number(slots[ci]));
      }
    }
    if (tapes_in_use_ == 0) return;
    int free = 0;
    for (int t = 1; t <= tapes_in_use_; ++t) {
      // One unsound tape has no usable free count, so the total is not judged at all.
      if (!tape_ok_[static_cast<std::size_t>(t)]) return;
      free += cat_.FreeCount(t);
    }
    if (free != cat_.FreeSlotTotal()) {
      Breach(InvariantItem::kFreeSlotTotal, 0,
             "the free Slot total says " + Number(cat_.FreeSlotTotal()) + " but the " + Number(tapes_in_use_) +
                 " tapes in use have " + Number(free) + " free Slots");
    }
  }

  // Every listing in an order walks the table from record 0 to the first
  // VacantRecord, so the order SortState names holds for the shows packed at
  // the front.
  void CheckSortState() {
    const SortOrder order = cat_.SortState();
    if (order == SortOrder::kUnsorted) return;
    // Compared up to the title for length and title, so that a change of category counts for nothing.
    const int first = KeyColumn(order), last = order == SortOrder::kByTape ? kRecordLength : 2 + kTitleWidth;
    const ShowTableRecords& table = cat_.ShowTable();
    int vacant = -1;
    // Stops short of the last record, which CheckShows requires to be vacant.
    for (int r = 0; r < MaxShows; ++r) {
      const ShowRecord& record = table[static_cast<std::size_t>(r)];
      if (record.IsVacant()) {
        // The first vacant record is remembered and the walk goes on: vacant records at the end
        // are fine, but a show found after one breaks the order, as with records 0 and 1 taken, 2
        // vacant and 3 taken.
        if (vacant < 0) vacant = r;
        continue;
      }
      if (vacant >= 0) {
        Breach(InvariantItem::kSortState, r,
               "the table is said to be sorted, but show record " + Number(r) + " stands behind the vacant record " +
                   Number(vacant));
        return;
      }
      // Comparing neighbours is enough to prove the whole order, and equal keys pass because only
      // a result above 0 counts.
      if (r > 0 && CompareColumns(table[static_cast<std::size_t>(r - 1)], record, first, last) > 0) {
        Breach(InvariantItem::kSortState, r,
               "the table is said to be sorted from column " + Number(first) + ", but show record " + Number(r) +
                   " belongs before show record " + Number(r - 1));
        return;
      }
    }
  }

  const Catalogue& cat_;
  std::vector<InvariantBreach> breaches_;
  int tapes_in_use_ = 0;  // 0 while it is not sound
  std::array<bool, MaxTapes + 1> tape_ok_{};
  std::array<bool, MaxShows + 1> show_ok_{};
  bool all_tapes_ok_ = true;
  // One bad show record switches off the comparisons of totals and of stray 'X' marks, which would
  // blame the tapes and counts for a show left out.
  bool all_shows_ok_ = true;
};

}  // namespace

std::vector<InvariantBreach> CheckInvariants(const Catalogue& cat) { return Checker(cat).Run(); }

std::string InvariantText(const std::vector<InvariantBreach>& breaches) {
  std::string text;
  for (const InvariantBreach& breach : breaches) text += breach.message + "\n";
  return text;
}

// Compared as text, so a capacity of 8 needs "08" and not "8".
std::string EmptyTapeTextProblem(std::string_view text, int capacity) {
  if (text == platform::TwoDigitText(capacity)) return {};
  return "the free count of an empty tape must be the tape capacity as two digits, " +
         Shown(platform::TwoDigitText(capacity)) + ", not " + Shown(std::string(text));
}

std::string TapeProblem(int tape, std::string_view record, int tapes_in_use, int capacity) {
  if (std::string problem = TapeRecordProblem(record, capacity); !problem.empty()) {
    return "tape " + Number(tape) + ": " + problem;
  }
  // A known tapes_in_use of 20 makes tapes 21 and up answer to EmptyTapeRecord; 0 means unknown
  // and skips the test.
  if (tapes_in_use > 0 && tape > tapes_in_use && record != EmptyTapeRecord(capacity)) {
    return "tape " + Number(tape) + " is not in use (only " + Number(tapes_in_use) + " tapes are) but is not empty";
  }
  return {};
}

std::string ShowProblem(int number, std::string_view record, int tapes_in_use, int capacity) {
  std::string problem = ShowRecordProblem(record, tapes_in_use, capacity);
  if (problem.empty() && number == MaxShows && record != ShowRecord().Text()) {
    problem = "the last record must stay vacant: the catalogue holds at most 300 shows";
  }
  return problem.empty() ? problem : "show record " + Number(number) + ": " + problem;
}

// Works through the layout: guard 'X', one character a Slot, guard 'X', two digits of free count.
// With capacity 5, X--X--X04 has 9 characters and four '-' that agree with the 04. The size is
// settled before any character is indexed.
std::string TapeRecordProblem(std::string_view record, int capacity) {
  auto c = static_cast<std::size_t>(capacity);
  if (record.size() != c + 4) {
    return "expected " + Number(capacity + 4) + " characters, found " + std::to_string(record.size());
  }
  if (record[0] != 'X' || record[c + 1] != 'X') return "the guard characters before and after the Slots must be 'X'";
  int free = 0;
  for (std::size_t s = 1; s <= c; ++s) {
    if (record[s] == '-') {
      ++free;
    } else if (record[s] != 'X') {
      return "Slot " + std::to_string(s - 1) + " is " + Quote(record[s]) + "; a Slot is '-' or 'X'";
    }
  }
  // Both characters must be digits before FreeCount turns them into a number.
  if (!IsDigit(record[c + 2]) || !IsDigit(record[c + 3])) return "the free count must be two digits";
  int count = FreeCount(std::string(record));
  if (count != free) return "the free count says " + Number(count) + " but " + Number(free) + " Slots are free";
  return {};
}

std::string ShowRecordProblem(std::string_view r, int tapes_in_use, int capacity) {
  if (r.size() != static_cast<std::size_t>(kRecordLength)) {
    return "expected 35 characters between the quotes, found " + std::to_string(r.size());
  }
  // A '~' in the first or last column marks the record as meant to be vacant, and it must then
  // match the text of a default ShowRecord in full. Both columns hold digits in a show, so the two
  // forms cannot be confused.
  if (r[0] == '~' || r[34] == '~') {
    return r == ShowRecord().Text() ? std::string() : "a vacant record is 35 '~' and nothing else";
  }
  // Columns are counted from 0 here and from 1 in the message. The digit test comes before
  // FromText, so that the record is taken apart only once digits stand where its numbers are.
  for (std::size_t at : {0, 1, 31, 32, 33, 34}) {
    if (!IsDigit(r[at])) return "column " + std::to_string(at + 1) + " must be a digit, not " + Quote(r[at]);
  }
  for (std::size_t at = 2; at < 2 + kTitleWidth; ++at) {
    if (!IsTitleCharacter(r[at])) return "the title holds " + Quote(r[at]) + ", which no title may hold";
  }
  if (r[30] < '1' || r[30] > '4') return "the category must be 1 to 4, not " + Quote(r[30]);
  const ShowRecord show = ShowRecord::FromText(std::string(r));
  const int length = show.Length(), tape = show.Tape(), start = show.Start();
  if (length < 1) return "the length must be at least 1 Slot";
  if (tape < 1 || tape > MaxTapes) return "the tape must be 01 to 90, not " + std::string(r.substr(31, 2));
  if (tapes_in_use > 0 && tape > tapes_in_use) {
    return "the show is on tape " + Number(tape) + ", but only " + Number(tapes_in_use) + " tapes are in use";
  }
  // End equal to the capacity still fits, since the last Slot taken is End - 1: with capacity 60 a
  // show may occupy Slot 59 and have End 60.
  if (show.End() > capacity) {
    return "the show runs from Slot " + Number(start) + " to " + Number(show.End()) +
           ", beyond the end of the tape at " + Number(capacity);
  }
  return {};
}

std::string DateProblem(const std::string& d) {
  if (IsDate(d)) return {};
  const bool shaped = d.size() == 8 && d[2] == '/' && d[5] == '/' && IsDigit(d[0]) && IsDigit(d[1]) && IsDigit(d[3]) &&
                      IsDigit(d[4]) && IsDigit(d[6]) && IsDigit(d[7]);
  // A text of the wrong shape leaves month at 0, which leads to the general message below.
  const int month = shaped ? (d[0] - '0') * 10 + (d[1] - '0') : 0;
  const int day = shaped ? (d[3] - '0') * 10 + (d[4] - '0') : 0;
  const int year = shaped ? (d[6] - '0') * 10 + (d[7] - '0') : 0;
  // Past this test the only reason left for IsDate to refuse is a day beyond the end of its month:
  // 02/30/23 gets the message with 28 days, while 02/32/23 stops here.
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    return "the date of the last update must be a date MM/DD/YY, not " + Shown(d);
  }
  return "the date of the last update " + Shown(d) + " is a day that does not exist: month " + d.substr(0, 2) +
         " of that year has " + Number(DaysInMonth(month, year)) + " days";
}

std::string LabelProblem(int entry, std::string_view label) {
  const bool phrase = entry <= kTitlePhrases;
  if (label.empty()) {
    // F3 to F8 would insert nothing, and a category would have no name or tag to be chosen and listed by.
    return phrase                                    ? "a title phrase is 1 to 28 characters, this one is empty"
           : entry <= CategoryNameEntry(kCategories) ? "a category name is at least 1 character, this one is empty"
                                                     : "a category tag is at least 1 character, this one is empty";
  }
  // Without the cast, bytes from 128 up would be negative where char is signed and would count as
  // control codes.
  if (std::any_of(label.begin(), label.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
    return "a label holds no control codes";
  }
  if (phrase && label.size() > static_cast<std::size_t>(kTitleWidth)) {
    return "a title phrase is at most 28 characters, this one is " + std::to_string(label.size());
  }
  // The search covers every label that gets this far, but the outcome counts for phrases alone;
  // category names and tags may hold characters that a title may not.
  if (auto odd = std::find_if_not(label.begin(), label.end(), IsTitleCharacter); phrase && odd != label.end()) {
    // It would go into titles, and a title holding it could not be read back.
    return "the title phrase holds " + Quote(*odd) + ", which no title may hold";
  }
  if (label.find('"') != std::string_view::npos) return "a label holds no double quote";
  return {};
}

}  // namespace core
