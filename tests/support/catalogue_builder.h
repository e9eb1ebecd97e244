// A catalogue in any state, broken ones included, for the tests of the rules
// that the edits and the loader keep: every field of the sealed Catalogue
// open to writing. Only tests include it.
#pragma once

#include "core/catalogue.h"

namespace core {

class CatalogueBuilder {
 public:
  explicit CatalogueBuilder(Catalogue& cat) : cat_(cat) {}

  ShowTableRecords& ShowTable() { return cat_.show_table_; }
  TapeTableRecords& TapeTable() { return cat_.tape_table_; }
  std::string& TapeRecord(int tape) { return cat_.tape_table_.at(static_cast<std::size_t>(tape)); }
  std::string& LabelTable(int entry) { return cat_.label_table_.at(static_cast<std::size_t>(entry)); }
  int& CounterTable(int slots) { return cat_.counter_table_.at(static_cast<std::size_t>(slots)); }
  int& CategoryCount(int category) { return cat_.category_count_.at(static_cast<std::size_t>(category)); }
  int& CategorySlots(int category) { return cat_.category_slots_.at(static_cast<std::size_t>(category)); }
  int& FreeSlotTotal() { return cat_.free_slot_total_; }
  int& TapesInUse() { return cat_.tapes_in_use_; }
  int& TapeCapacity() { return cat_.tape_capacity_; }
  std::string& EmptyTapeText() { return cat_.empty_tape_text_; }
  std::string& CurrentDate() { return cat_.current_date_; }
  SortOrder& SortState() { return cat_.sort_state_; }

 private:
  Catalogue& cat_;
};

}  // namespace core
