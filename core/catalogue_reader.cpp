// ReadCatalogue: the two data files read item by item, and every item and
// every invariant the commands rely on checked, so that a damaged file is
// refused with its line named instead of being trusted.
#include <algorithm>
#include <array>
#include <optional>

#include "core/data_files.h"
#include "core/dates.h"
#include "core/item_reader.h"
#include "platform/model/number_text.h"

namespace core {
namespace {

constexpr int kMostCounterReading = 32767;

// The characters title entry accepts; a title phrase is inserted into titles as it stands.
bool IsTitleCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 122;
}

std::string CategoryText(int c) { return "category " + std::to_string(c); }

// What was read of VAR.DAT, and where, for the checks across items.
struct VarDat {
  std::array<std::optional<int>, 5> count, slots;
  std::optional<int> free_total, tapes_in_use, capacity;
  int free_total_line = 0;
  std::array<bool, MaxTapes + 1> tape_ok{};
  std::array<int, MaxTapes + 1> tape_line{};
  std::array<bool, MaxShows + 1> show_ok{};
  std::array<int, MaxShows + 1> show_line{};
  bool all_shows_ok = true;
};

void ReadHeader(ItemReader& in, Catalogue& cat, VarDat& v) {
  for (int c = 1; c <= kCategories; ++c) {
    auto i = static_cast<std::size_t>(c);
    v.count[i] = in.Integer({"the number of shows of category ", c}, 0, MaxShows);
    v.slots[i] = in.Integer({"the Slots of category ", c}, 0, MaxShows * 99);
    if (v.count[i]) cat.CategoryCount[i] = *v.count[i];
    if (v.slots[i]) cat.CategorySlots[i] = *v.slots[i];
  }
  v.free_total_line = in.Line();
  v.free_total = in.Integer("the free Slot total", 0, MaxTapes * 99);
  v.tapes_in_use = in.Integer("the number of tapes in use", 1, MaxTapes);
  if (v.free_total) cat.FreeSlotTotal = *v.free_total;
  if (v.tapes_in_use) cat.TapesInUse = *v.tapes_in_use;

  int date_line = in.Line();
  if (std::optional<std::string> date = in.Plain("the date of the last update")) {
    const std::string& d = *date;
    bool shaped = d.size() == 8 && d[2] == '/' && d[5] == '/' && IsDigit(d[0]) && IsDigit(d[1]) &&
                  IsDigit(d[3]) && IsDigit(d[4]) && IsDigit(d[6]) && IsDigit(d[7]);
    int month = shaped ? (d[0] - '0') * 10 + (d[1] - '0') : 0;
    int day = shaped ? (d[3] - '0') * 10 + (d[4] - '0') : 0;
    int year = shaped ? (d[6] - '0') * 10 + (d[7] - '0') : 0;
    if (!shaped || month < 1 || month > 12 || day < 1 || day > 31) {
      in.Problem(date_line, "the date of the last update must be a date MM/DD/YY, not " + Shown(d));
    } else if (day > DaysInMonth(month, year)) {
      in.Problem(date_line, "the date of the last update " + Shown(d) + " is a day that does not exist: month " +
                                d.substr(0, 2) + " of that year has " + std::to_string(DaysInMonth(month, year)) +
                                " days");
    } else {
      cat.CurrentDate = d;
    }
  }

  v.capacity = in.Integer("the tape capacity", 1, 99);
  if (v.capacity) cat.TapeCapacity = *v.capacity;
  int empty_line = in.Line();
  std::optional<std::string> empty = in.Plain("the free count of an empty tape");
  if (empty && v.capacity) {
    if (*empty != platform::TwoDigitText(*v.capacity)) {
      in.Problem(empty_line, "the free count of an empty tape must be the tape capacity as two digits, " +
                                 Shown(platform::TwoDigitText(*v.capacity)) + ", not " + Shown(*empty));
    } else {
      cat.EmptyTapeText = *empty;
    }
  }
}

// The shape of one TapeRecord: guards, Slots, and a FreeCount that matches.
std::string TapeRecordProblem(const std::string& record, int capacity) {
  auto c = static_cast<std::size_t>(capacity);
  if (record.size() != c + 4) {
    return "expected " + std::to_string(c + 4) + " characters, found " + std::to_string(record.size());
  }
  if (record[0] != 'X' || record[c + 1] != 'X') {
    return "the guard characters before and after the Slots must be 'X'";
  }
  int free = 0;
  for (std::size_t s = 1; s <= c; ++s) {
    if (record[s] == '-') {
      ++free;
    } else if (record[s] != 'X') {
      return "Slot " + std::to_string(s - 1) + " is " + Quote(record[s]) + "; a Slot is '-' or 'X'";
    }
  }
  if (!IsDigit(record[c + 2]) || !IsDigit(record[c + 3])) return "the free count must be two digits";
  int count = FreeCount(record);
  if (count != free) {
    return "the free count says " + std::to_string(count) + " but " + std::to_string(free) + " Slots are free";
  }
  return {};
}

void ReadTapes(ItemReader& in, Catalogue& cat, VarDat& v) {
  const int capacity = *v.capacity;
  const bool two_lines = capacity > kLongestOneLineCapacity;
  const std::string empty = EmptyTapeRecord(capacity);
  for (int t = 1; t <= MaxTapes; ++t) {
    auto ti = static_cast<std::size_t>(t);
    const ItemName what("tape ", t);
    v.tape_line[ti] = in.Line();
    std::optional<std::string> record = in.Plain(what);
    if (two_lines) {
      int second_line = in.Line();
      std::optional<std::string> rest = in.Plain({"tape ", t, " (second line)"});
      if (!record || !rest) continue;
      if (record->size() != kFirstTapeLineLength) {
        in.Problem(v.tape_line[ti], what.Text() + ": the first line must hold 50 characters, found " +
                                        std::to_string(record->size()));
        continue;
      }
      auto want = static_cast<std::size_t>(capacity - 46);
      if (rest->size() != want) {
        in.Problem(second_line, what.Text() + ": the second line must hold " + std::to_string(want) +
                                    " characters, found " + std::to_string(rest->size()));
        continue;
      }
      *record += *rest;
    }
    if (!record) continue;
    if (std::string problem = TapeRecordProblem(*record, capacity); !problem.empty()) {
      in.Problem(v.tape_line[ti], what.Text() + ": " + problem);
      continue;
    }
    if (v.tapes_in_use && t > *v.tapes_in_use && *record != empty) {
      in.Problem(v.tape_line[ti], what.Text() + " is not in use (only " + std::to_string(*v.tapes_in_use) +
                                      " tapes are) but is not empty");
      continue;
    }
    cat.TapeTable[ti] = *record;
    v.tape_ok[ti] = true;
  }
}

std::string ShowRecordProblem(const std::string& r, const VarDat& v) {
  if (r.size() != static_cast<std::size_t>(kRecordLength)) {
    return "expected 35 characters between the quotes, found " + std::to_string(r.size());
  }
  if (r[0] == '~' || r[34] == '~') {
    return r == ShowRecord().Text() ? std::string() : "a vacant record is 35 '~' and nothing else";
  }
  for (std::size_t at : {0, 1, 31, 32, 33, 34}) {
    if (!IsDigit(r[at])) return "column " + std::to_string(at + 1) + " must be a digit, not " + Quote(r[at]);
  }
  for (std::size_t at = 2; at < 2 + kTitleWidth; ++at) {
    if (!IsTitleCharacter(r[at])) return "the title holds " + Quote(r[at]) + ", which no title may hold";
  }
  if (r[30] < '1' || r[30] > '4') return "the category must be 1 to 4, not " + Quote(r[30]);
  const ShowRecord show = ShowRecord::FromText(r);
  int length = show.Length(), tape = show.Tape(), start = show.Start();
  if (length < 1) return "the length must be at least 1 Slot";
  if (tape < 1 || tape > MaxTapes) return "the tape must be 01 to 90, not " + r.substr(31, 2);
  if (v.tapes_in_use && tape > *v.tapes_in_use) {
    return "the show is on tape " + std::to_string(tape) + ", but only " + std::to_string(*v.tapes_in_use) +
           " tapes are in use";
  }
  if (start + length > *v.capacity) {
    return "the show runs from Slot " + std::to_string(start) + " to " + std::to_string(start + length) +
           ", beyond the end of the tape at " + std::to_string(*v.capacity);
  }
  return {};
}

void ReadShows(ItemReader& in, Catalogue& cat, VarDat& v) {
  for (int r = 0; r <= MaxShows; ++r) {
    auto ri = static_cast<std::size_t>(r);
    const ItemName what("show record ", r);
    v.show_line[ri] = in.Line();
    std::optional<std::string> record = in.Quoted(what);
    if (!record) {
      v.all_shows_ok = false;
      continue;
    }
    std::string problem = ShowRecordProblem(*record, v);
    if (problem.empty() && r == MaxShows && !ShowRecord::FromText(*record).IsVacant()) {
      problem = "the last record must stay vacant: the catalogue holds at most 300 shows";
    }
    if (!problem.empty()) {
      in.Problem(v.show_line[ri], what.Text() + ": " + problem);
      v.all_shows_ok = false;
      continue;
    }
    cat.ShowTable[ri] = ShowRecord::FromText(*record);
    v.show_ok[ri] = true;
  }
}

void ReadLabels(ItemReader& in, Catalogue& cat) {
  for (int i = 1; i <= 14; ++i) {
    const ItemName what("label ", i);
    int line = in.Line();
    std::optional<std::string> label = in.Quoted(what);
    if (!label) continue;
    bool plain = true;
    for (char c : *label) plain = plain && static_cast<unsigned char>(c) >= 32 && c != 127;
    auto odd = std::find_if_not(label->begin(), label->end(), IsTitleCharacter);
    if (!plain) {
      in.Problem(line, what.Text() + ": a label holds no control codes");
    } else if (i <= 6 && label->size() > static_cast<std::size_t>(kTitleWidth)) {
      in.Problem(line, what.Text() + ": a title phrase is at most 28 characters, this one is " +
                           std::to_string(label->size()));
    } else if (i <= 6 && odd != label->end()) {
      // It would go into titles, and a title holding it could not be read back.
      in.Problem(line, what.Text() + ": the title phrase holds " + Quote(*odd) + ", which no title may hold");
    } else {
      cat.LabelTable[static_cast<std::size_t>(i)] = *label;
    }
  }
}

// The shows against their tapes and the totals: every Slot of a show marked
// "X", no two shows sharing a Slot, every "X" belonging to a show, and the
// category totals and the free total adding up.
void CheckAcross(ItemReader& in, const Catalogue& cat, const VarDat& v) {
  const int capacity = *v.capacity;
  std::array<std::array<int, 99>, MaxTapes + 1> owner{};
  for (auto& tape : owner) tape.fill(-1);
  std::array<int, 5> count{}, slots{};
  for (int r = 0; r <= MaxShows; ++r) {
    auto ri = static_cast<std::size_t>(r);
    const ShowRecord& record = cat.ShowTable[ri];
    if (!v.show_ok[ri] || record.IsVacant()) continue;
    int tape = record.Tape(), start = record.Start(), length = record.Length();
    auto c = static_cast<std::size_t>(record.Category());
    count[c] += 1;
    slots[c] += length;
    auto ti = static_cast<std::size_t>(tape);
    bool overlap_told = false, unmarked_told = false;
    for (int s = start; s < start + length; ++s) {
      int& first = owner[ti][static_cast<std::size_t>(s)];
      if (first >= 0 && !overlap_told) {
        in.Problem(v.show_line[ri], "show record " + std::to_string(r) + " overlaps show record " +
                                        std::to_string(first) + " on tape " + std::to_string(tape) +
                                        " at Slot " + std::to_string(s));
        overlap_told = true;
      }
      if (first < 0) first = r;
      if (v.tape_ok[ti] && cat.TapeTable[ti][static_cast<std::size_t>(s + 1)] != 'X' && !unmarked_told) {
        in.Problem(v.show_line[ri], "show record " + std::to_string(r) + ": Slot " + std::to_string(s) +
                                        " of tape " + std::to_string(tape) + " is not marked 'X' on the tape");
        unmarked_told = true;
      }
    }
  }
  if (!v.all_shows_ok) return;  // the totals cannot be judged with records missing

  for (int t = 1; t <= MaxTapes; ++t) {
    auto ti = static_cast<std::size_t>(t);
    if (!v.tape_ok[ti]) continue;
    for (int s = 0; s < capacity; ++s) {
      if (cat.TapeTable[ti][static_cast<std::size_t>(s + 1)] == 'X' && owner[ti][static_cast<std::size_t>(s)] < 0) {
        in.Problem(v.tape_line[ti], "tape " + std::to_string(t) + ": Slot " + std::to_string(s) +
                                        " is marked 'X' but no show occupies it");
        break;
      }
    }
  }
  for (int c = 1; c <= kCategories; ++c) {
    auto ci = static_cast<std::size_t>(c);
    if (v.count[ci] && *v.count[ci] != count[ci]) {
      in.Problem(2 * c - 1, "the number of shows of " + CategoryText(c) + " says " + std::to_string(*v.count[ci]) +
                                " but " + std::to_string(count[ci]) + " are recorded");
    }
    if (v.slots[ci] && *v.slots[ci] != slots[ci]) {
      in.Problem(2 * c, "the Slots of " + CategoryText(c) + " say " + std::to_string(*v.slots[ci]) + " but the " +
                            CategoryText(c) + " shows take " + std::to_string(slots[ci]));
    }
  }
  if (!v.free_total || !v.tapes_in_use) return;
  int free = 0;
  for (int t = 1; t <= *v.tapes_in_use; ++t) {
    auto ti = static_cast<std::size_t>(t);
    if (!v.tape_ok[ti]) return;
    free += FreeCount(cat.TapeTable[ti]);
  }
  if (free != *v.free_total) {
    in.Problem(v.free_total_line, "the free Slot total says " + std::to_string(*v.free_total) + " but the " +
                                      std::to_string(*v.tapes_in_use) + " tapes in use have " +
                                      std::to_string(free) + " free Slots");
  }
}

void ReadCounters(std::string_view text, int capacity, Catalogue& cat, LoadReport& report) {
  ItemReader in(kCounterFile, text, report);
  for (int k = 1; k <= capacity && !in.Ended(); ++k) {
    std::optional<int> reading = in.Integer({"counter reading ", k}, 0, kMostCounterReading);
    if (reading) cat.CounterTable[static_cast<std::size_t>(k)] = *reading;
  }
}

}  // namespace

LoadReport ReadCatalogue(std::string_view var_dat, std::string_view counters, Catalogue& cat, bool check_counters) {
  LoadReport report;
  cat.ShowTable.fill(ShowRecord());
  cat.TapeTable.fill(std::string());
  cat.LabelTable.fill(std::string());
  cat.CounterTable.fill(0);

  ItemReader in(kVarFile, var_dat, report);
  VarDat v;
  ReadHeader(in, cat, v);
  if (!v.capacity) {
    in.Problem(0, "without a sound tape capacity the tapes, the shows and COUNTERS.DAT cannot be checked");
    return report;
  }
  ReadTapes(in, cat, v);
  ReadShows(in, cat, v);
  ReadLabels(in, cat);
  CheckAcross(in, cat, v);
  if (check_counters) ReadCounters(counters, *v.capacity, cat, report);
  return report;
}

}  // namespace core
