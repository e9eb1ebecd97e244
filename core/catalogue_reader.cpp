// ReadCatalogue: the two data files read item by item, every item checked as
// it comes, and the whole checked against the catalogue's rules once every
// item is sound, so that a damaged file is refused with its line named
// instead of being trusted.
#include "core/catalogue_reader.h"

#include <array>
#include <optional>

#include "core/data_files.h"
#include "core/dates.h"
#include "core/invariants.h"
#include "core/item_reader.h"
#include "platform/model/number_text.h"

namespace core {

// Fills a Catalogue from the files' items; the friend of Catalogue that may.
class CatalogueReader {
 public:
  // Both references are kept for the reader's lifetime. Problems from either file land in the one
  // report, which ReadCatalogue hands back.
  CatalogueReader(Catalogue& cat, LoadReport& report) : cat_(cat), report_(report) {}

  // The order is fixed: items are taken in the sequence VarDatText writes them, and the capacity
  // from the header decides how many lines each tape takes. Clear comes first, so an item that is
  // refused leaves an empty or zero entry and not a value from an earlier catalogue.
  void Read(std::string_view var_dat, std::string_view counters, bool check_counters) {
    Clear();
    ItemReader in(kVarFile, var_dat, report_);
    ReadHeader(in);
    if (!capacity_) {
      in.Problem(0, "without a sound tape capacity the tapes, the shows and COUNTERS.DAT cannot be checked");
      return;
    }
    ReadTapes(in);
    ReadShows(in);
    ReadLabels(in);
    // The rules across items are judged on a catalogue read whole: with an
    // item missing they would only echo its problem.
    if (report_.ok()) CheckRules(in);
    // COUNTERS.DAT is read even when VAR.DAT had problems, so one report covers both files; it
    // needs only the capacity.
    if (check_counters) ReadCounters(counters);
  }

 private:
  // Everything the files hold, emptied; the values handed over at start and
  // the session flags stay.
  void Clear() {
    // ChangedFlag, the pending flags, the colour scheme and the printer flag are left out on
    // purpose: they belong to the session and not to the files.
    cat_.show_table_.fill(ShowRecord());
    cat_.tape_table_.fill(std::string());
    cat_.label_table_.fill(std::string());
    cat_.counter_table_.fill(0);
    cat_.category_count_.fill(0);
    cat_.category_slots_.fill(0);
    cat_.free_slot_total_ = cat_.tapes_in_use_ = cat_.tape_capacity_ = 0;
    cat_.empty_tape_text_.clear();
    cat_.current_date_.clear();
    cat_.next_date_.clear();
    cat_.sort_state_ = SortOrder::kUnsorted;
  }

  void ReadHeader(ItemReader& in) {
    for (int c = 1; c <= kCategories; ++c) {
      auto i = static_cast<std::size_t>(c);
      if (auto count = in.Integer({"the number of shows of category ", c}, 0, MaxShows))
        cat_.category_count_[i] = *count;
      // The upper limit is every show at the longest length: 300 * 99 = 29700 Slots.
      if (auto slots = in.Integer({"the Slots of category ", c}, 0, MaxShows * 99)) cat_.category_slots_[i] = *slots;
    }
    if (auto free = in.Integer("the free Slot total", 0, MaxTapes * 99)) cat_.free_slot_total_ = *free;
    tapes_in_use_ = in.Integer("the number of tapes in use", 1, MaxTapes);
    if (tapes_in_use_) cat_.tapes_in_use_ = *tapes_in_use_;

    // The line is noted before the item is taken, so that a problem found in its content
    // afterwards names the item's own line.
    int date_line = in.Line();
    if (std::optional<std::string> date = in.Plain("the date of the last update")) {
      if (std::string problem = DateProblem(*date); !problem.empty()) {
        in.Problem(date_line, problem);
      } else {
        cat_.current_date_ = *date;
      }
    }

    capacity_ = in.Integer("the tape capacity", 1, kMostTapeCapacity);
    if (capacity_) cat_.tape_capacity_ = *capacity_;
    int empty_line = in.Line();
    std::optional<std::string> empty = in.Plain("the free count of an empty tape");
    // The text can be judged only against a sound capacity. If either is missing, its absence
    // already keeps the catalogue from being accepted.
    if (empty && capacity_) {
      if (std::string problem = EmptyTapeTextProblem(*empty, *capacity_); !problem.empty()) {
        in.Problem(empty_line, problem);
      } else {
        cat_.empty_tape_text_ = *empty;
      }
    }
  }

  void ReadTapes(ItemReader& in) {
    const int capacity = *capacity_;
    // A TapeRecord is the capacity plus 4 characters: two X and two digits. Capacity 76 gives 80
    // characters on one line; 77 gives 81, split into 50 and 31.
    const bool two_lines = capacity > kLongestOneLineCapacity;
    for (int t = 1; t <= MaxTapes; ++t) {
      auto ti = static_cast<std::size_t>(t);
      const ItemName what("tape ", t);
      tape_line_[ti] = in.Line();
      std::optional<std::string> record = in.Plain(what);
      if (two_lines) {
        int second_line = in.Line();
        std::optional<std::string> rest = in.Plain({"tape ", t, " (second line)"});
        // Both lines have been taken by now, so a bad first line does not push the following tapes
        // out of step.
        if (!record || !rest) continue;
        if (record->size() != kFirstTapeLineLength) {
          in.Problem(tape_line_[ti],
                     what.Text() + ": the first line must hold 50 characters, found " + std::to_string(record->size()));
          continue;
        }
        // Capacity plus 4, less the 50 characters of the first line: for capacity 90 that is 94 -
        // 50 = 44.
        auto want = static_cast<std::size_t>(capacity - 46);
        if (rest->size() != want) {
          in.Problem(second_line, what.Text() + ": the second line must hold " + std::to_string(want) +
                                      " characters, found " + std::to_string(rest->size()));
          continue;
        }
        *record += *rest;
      }
      if (!record) continue;
      // A count of tapes in use that could not be read is passed as 0; the report already holds a
      // problem by then, so the catalogue is refused either way.
      if (std::string problem = TapeProblem(t, *record, tapes_in_use_.value_or(0), capacity); !problem.empty()) {
        in.Problem(tape_line_[ti], problem);
        continue;
      }
      cat_.tape_table_[ti] = *record;
    }
  }

  void ReadShows(ItemReader& in) {
    // Record 300 is read too, which makes 301 items; stopping at 299 would take the last show
    // record for the first label.
    for (int r = 0; r <= MaxShows; ++r) {
      auto ri = static_cast<std::size_t>(r);
      const ItemName what("show record ", r);
      show_line_[ri] = in.Line();
      std::optional<std::string> record = in.Quoted(what);
      if (!record) continue;
      if (std::string problem = ShowProblem(r, *record, tapes_in_use_.value_or(0), *capacity_); !problem.empty()) {
        in.Problem(show_line_[ri], problem);
        continue;
      }
      cat_.show_table_[ri] = ShowRecord::FromText(*record);
    }
  }

  void ReadLabels(ItemReader& in) {
    for (int i = 1; i <= kLabels; ++i) {
      const ItemName what("label ", i);
      label_line_[static_cast<std::size_t>(i)] = in.Line();
      std::optional<std::string> label = in.Quoted(what);
      if (!label) continue;
      if (std::string problem = LabelProblem(i, *label); !problem.empty()) {
        in.Problem(label_line_[static_cast<std::size_t>(i)], what.Text() + ": " + problem);
      } else {
        cat_.label_table_[static_cast<std::size_t>(i)] = *label;
      }
    }
  }

  // Every rule the catalogue read breaks, named against the line of its item.
  void CheckRules(ItemReader& in) {
    // This runs before ReadCounters, so the counter table is still all 0 from Clear when the rules
    // are checked.
    for (const InvariantBreach& breach : CheckInvariants(cat_)) in.Problem(LineOf(breach), breach.message);
  }

  int LineOf(const InvariantBreach& breach) const {
    auto at = static_cast<std::size_t>(breach.index);
    switch (breach.item) {
      case InvariantItem::kCategoryCount:
        return 2 * breach.index - 1;
      case InvariantItem::kCategorySlots:
        return 2 * breach.index;
      case InvariantItem::kFreeSlotTotal:
        return 9;
      case InvariantItem::kTapesInUse:
        return 10;
      case InvariantItem::kCurrentDate:
        return 11;
      case InvariantItem::kTapeCapacity:
        return 12;
      case InvariantItem::kEmptyTapeText:
        return 13;
      case InvariantItem::kTape:
        return at < tape_line_.size() ? tape_line_[at] : 0;
      case InvariantItem::kShow:
        return at < show_line_.size() ? show_line_[at] : 0;
      case InvariantItem::kLabel:
        return at < label_line_.size() ? label_line_[at] : 0;
      // Neither has a line in VAR.DAT, so the problem is named against the whole file.
      case InvariantItem::kCounter:
      case InvariantItem::kSortState:
        return 0;
    }
    return 0;
  }

  // Needs capacity_ to be set, which the early return in Read ensures. Entry 0 is not in the file,
  // and entries the loop does not reach keep their 0.
  void ReadCounters(std::string_view text) {
    ItemReader in(kCounterFile, text, report_);
    for (int k = 1; k <= *capacity_ && !in.Ended(); ++k) {
      std::optional<int> reading = in.Integer({"counter reading ", k}, 0, kMostCounterReading);
      if (reading) cat_.counter_table_[static_cast<std::size_t>(k)] = *reading;
    }
  }

  Catalogue& cat_;
  LoadReport& report_;
  // Empty until the item has been read soundly, which keeps "not known" apart from a number.
  std::optional<int> tapes_in_use_, capacity_;
  std::array<int, MaxTapes + 1> tape_line_{};
  std::array<int, MaxShows + 1> show_line_{};
  std::array<int, kLabels + 1> label_line_{};
};

LoadReport ReadCatalogue(std::string_view var_dat, std::string_view counters, Catalogue& cat, bool check_counters) {
  LoadReport report;
  CatalogueReader(cat, report).Read(var_dat, counters, check_counters);
  return report;
}

}  // namespace core
