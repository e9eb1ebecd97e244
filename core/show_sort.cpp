// The show table sort. A stable sort with the records' own comparison gives the
// same order as exchanging adjacent records until no pass exchanges any.
#include "core/show_sort.h"

#include <algorithm>

namespace core {
namespace {

int KeyColumn(SortOrder order) { return order == SortOrder::kByLength ? 1 : order == SortOrder::kByTitle ? 3 : 32; }

bool Before(const ShowRecord& first, const ShowRecord& second, std::size_t from) {
  const std::string &a = first.Text(), &b = second.Text();
  for (std::size_t i = from; i < static_cast<std::size_t>(kRecordLength); ++i) {
    auto x = static_cast<signed char>(a[i]), y = static_cast<signed char>(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

}  // namespace

void SortShowTable(Catalogue& cat, int key_column) {
  auto from = static_cast<std::size_t>(key_column - 1);
  std::stable_sort(cat.ShowTable.begin(), cat.ShowTable.begin() + MaxShows,
                   [from](const ShowRecord& a, const ShowRecord& b) { return Before(a, b, from); });
}

void EnsureSortOrder(console::Console& con, Catalogue& cat, SortOrder order) {
  if (cat.SortState == order) return;
  con.StandBy();
  SortShowTable(cat, KeyColumn(order));
  cat.SortState = order;
}

}  // namespace core
