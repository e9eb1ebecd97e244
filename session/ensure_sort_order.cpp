// The sort a view asks for, made only when the table is not in that order yet.
#include "session/ensure_sort_order.h"

namespace session {

void EnsureSortOrder(console::Console& con, core::Catalogue& cat, core::SortOrder order) {
  if (cat.SortState() == order) return;
  con.StandBy();
  cat.SortShowTable(order);
}

}  // namespace session
