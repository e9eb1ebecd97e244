// The calendar step on MM/DD/YY dates.
#include "core/dates.h"

#include <gtest/gtest.h>

namespace {

// The two-digit year wraps from 99 to 00. February has 29 days in 88 and 00 but 28 in 87, so
// 02/28/87 steps straight to 03/01/87.
TEST(DayAfter, MonthAndYearEnds) {
  struct Case {
    const char* date;
    const char* next;
  } cases[] = {
      {"12/31/86", "01/01/87"}, {"02/28/88", "02/29/88"}, {"02/28/87", "03/01/87"}, {"02/29/88", "03/01/88"},
      {"06/30/87", "07/01/87"}, {"01/31/87", "02/01/87"}, {"12/31/99", "01/01/00"}, {"11/20/86", "11/21/86"},
      {"04/29/87", "04/30/87"}, {"12/30/86", "12/31/86"}, {"02/28/00", "02/29/00"}, {"09/30/86", "10/01/86"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::DayAfter(c.date), c.next) << c.date;
}

}  // namespace
