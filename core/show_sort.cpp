// The show table sort. A stable sort with the records' own comparison gives the
// same order as exchanging adjacent records until no pass exchanges any.
#include "core/show_sort.h"

#include <algorithm>

namespace core {

int KeyColumn(SortOrder order) { return order == SortOrder::kByLength ? 1 : order == SortOrder::kByTitle ? 3 : 32; }

void Catalogue::SortShowTable(SortOrder order) {
  if (order == SortOrder::kUnsorted) return;
  const int from = KeyColumn(order);
  // Record 300 is always vacant and stays out of the sort.
  std::stable_sort(
      show_table_.begin(), show_table_.begin() + MaxShows,
      [from](const ShowRecord& a, const ShowRecord& b) { return CompareColumns(a, b, from, kRecordLength) < 0; });
  sort_state_ = order;
}

}  // namespace core
