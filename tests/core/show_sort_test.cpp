// The show table sort under its three keys, and the sort-when-needed rule.
#include "core/show_sort.h"

#include <gtest/gtest.h>

#include <map>

#include "session/ensure_sort_order.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using core::ShowRecord;
using rktest::Rig;

// The table's shows in index order, up to the first vacant record, by title.
std::vector<std::string> Order(const core::Catalogue& cat) {
  std::vector<std::string> titles;
  // Stopping at the first vacant record means a gap left between shows cuts the list short, so
  // comparing the titles also checks the packing.
  for (int i = 0; i < core::MaxShows && !cat.ShowTable()[static_cast<std::size_t>(i)].IsVacant(); ++i) {
    std::string title = cat.ShowTable()[static_cast<std::size_t>(i)].Title();
    // Titles come padded with spaces. For an all-blank one the search gives npos, which plus 1
    // wraps to 0, so the title becomes empty.
    titles.push_back(title.erase(title.find_last_not_of(' ') + 1));
  }
  return titles;
}

// Shows scattered over the table with vacant records between and in front of them.
core::Catalogue Scattered() {
  core::Catalogue cat = rktest::EmptyCatalogue();
  struct Show {
    int tape, start, length;
    const char* title;
    int category;
  } shows[] = {
      {3, 0, 12, "Zulu", 1}, {10, 0, 6, "Mike", 2},  {10, 40, 12, "Alpha", 1}, {3, 12, 6, "Echo", 3},
      {1, 0, 24, "Same", 2}, {2, 30, 24, "Same", 1}, {2, 5, 24, "Same", 1},    {3, 60, 6, "alpha", 1},
  };
  // The eight shows land in records 7, 38, 69 and so on up to 224, so a sort that looked no
  // further than the first vacant record would find nothing.
  int record = 7;
  for (const Show& show : shows) {
    rktest::AddShowAt(cat, record, show.tape, show.start, show.length, show.title, show.category);
    record += 31;  // leaves vacant records in between
  }
  return cat;
}

TEST(SortShowTable, EachKeyOrdersTheShowsAndPacksThemAtTheFront) {
  // The three records titled "Same" differ only in category, tape and start,
  // so where each lands shows how the key breaks the tie.
  struct Case {
    core::SortOrder order;
    std::vector<std::string> titles;
    // Maps an index in the sorted table to the whole record expected there, since the title list
    // cannot tell the three "Same" shows apart.
    std::map<std::size_t, ShowRecord> records;
  } cases[] = {
      {core::SortOrder::kByLength,
       {"Echo", "Mike", "alpha", "Alpha", "Zulu", "Same", "Same", "Same"},
       {{5, ShowRecord(24, "Same", 1, 2, 5)},
        {6, ShowRecord(24, "Same", 1, 2, 30)},
        {7, ShowRecord(24, "Same", 2, 1, 0)}}},
      {core::SortOrder::kByTitle,
       {"Alpha", "Echo", "Mike", "Same", "Same", "Same", "Zulu", "alpha"},
       {{3, ShowRecord(24, "Same", 1, 2, 5)},
        {4, ShowRecord(24, "Same", 1, 2, 30)},
        {5, ShowRecord(24, "Same", 2, 1, 0)}}},
      {core::SortOrder::kByTape,
       {"Same", "Same", "Same", "Zulu", "Echo", "alpha", "Mike", "Alpha"},
       {{0, ShowRecord(24, "Same", 2, 1, 0)},
        {1, ShowRecord(24, "Same", 1, 2, 5)},
        {2, ShowRecord(24, "Same", 1, 2, 30)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    // Each key starts from a freshly scattered table, so no result leans on the order an earlier
    // sort left.
    core::Catalogue cat = Scattered();
    cat.SortShowTable(c.order);
    EXPECT_EQ(cat.SortState(), c.order);
    EXPECT_EQ(Order(cat), c.titles);
    for (const auto& [index, record] : c.records) EXPECT_EQ(cat.ShowTable()[index], record) << index;
    // The bound is inclusive because the table holds one record beyond MaxShows. The places the
    // shows were moved from must be vacant again, with no second copy left behind.
    for (int i = 8; i <= core::MaxShows; ++i)
      EXPECT_EQ(cat.ShowTable()[static_cast<std::size_t>(i)], core::ShowRecord()) << i;
  }
}

TEST(CompareColumns, TakesCharactersAsSignedBytesOverTheColumnsGiven) {
  struct Case {
    ShowRecord a, b;
    // Columns count from 1 and both ends are included: length in 1 to 2, title in 3 to 30,
    // category in 31, tape in 32 to 33, start in 34 to 35. Columns 3 to 35 thus put category 1
    // before 2, although length 9 exceeds 3.
    int first, last, sign;
  } cases[] = {
      // Code 233 counts as negative: it comes before every ASCII character.
      {ShowRecord(1, "\xe9tude", 1, 90, 0), ShowRecord(1, "Alpha", 1, 1, 0), 1, 35, -1},
      {ShowRecord(1, "alpha", 1, 1, 0), ShowRecord(1, "Alpha", 1, 1, 0), 3, 35, 1},   // small letters after capitals
      {ShowRecord(9, "Same", 1, 4, 10), ShowRecord(3, "Same", 2, 4, 10), 32, 35, 0},  // equal from column 32 on
      {ShowRecord(9, "Same", 1, 4, 10), ShowRecord(3, "Same", 2, 4, 10), 3, 30, 0},   // the category left out
      {ShowRecord(9, "Same", 1, 4, 10), ShowRecord(3, "Same", 2, 4, 10), 3, 35, -1},
      {ShowRecord(9, "Same", 1, 4, 10), ShowRecord(3, "Same", 2, 4, 10), 1, 35, 1},
      {ShowRecord(), ShowRecord(99, "zzz", 4, 90, 0), 1, 35, 1},  // a VacantRecord after every show
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.Text() + " against " + c.b.Text());
    int got = core::CompareColumns(c.a, c.b, c.first, c.last);
    // Only the sign of the result is checked, reduced to -1, 0 or 1; a result of -23 gives 0 - 1 =
    // -1.
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}

TEST(SortShowTable, ReverseOrderOfAFullTable) {
  core::Catalogue cat = rktest::EmptyCatalogue(90, 99);
  // Show n goes on tape n / 4 + 1 at Slot n % 4, so n = 5 is tape 2, Slot 1. Sorted by tape, show
  // n must therefore end up in record n.
  for (int n = core::MaxShows - 1; n >= 0; --n) rktest::AddShow(cat, n / 4 + 1, n % 4, 1, "Show");
  cat.SortShowTable(core::SortOrder::kByTape);
  for (int n = 0; n < core::MaxShows; ++n) {
    ASSERT_EQ(cat.ShowTable()[static_cast<std::size_t>(n)], ShowRecord(1, "Show", 1, n / 4 + 1, n % 4)) << n;
  }
  // Even with every show place taken, the extra record at the end stays vacant.
  EXPECT_TRUE(cat.ShowTable()[core::MaxShows].IsVacant());
}

TEST(EnsureSortOrder, StandsByOnlyWhenASortIsNeeded) {
  Rig rig;
  rig.cat = Scattered();
  struct Step {
    core::SortOrder order;
    // The steps share one catalogue, so whether a step sorts depends on the order the step before
    // it left.
    bool sorts;
  } steps[] = {{core::SortOrder::kByTape, true},
               {core::SortOrder::kByTape, false},
               {core::SortOrder::kByTitle, true},
               {core::SortOrder::kByLength, true},
               {core::SortOrder::kByLength, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.order));
    rig.con.Cls();
    rig.con.Locate(3, 1);
    // This text shows whether the screen was touched: it must survive when no sort is needed and
    // be gone when the message appears.
    rig.con.Print("caller's text");
    session::EnsureSortOrder(rig.con, rig.cat, step.order);
    EXPECT_EQ(rig.cat.SortState(), step.order);
    if (step.sorts) {
      rktest::ExpectScreen(rig, {{10, std::string(31, ' ') + "Please stand by."}});
      // The message begins in column 32, and its attribute must not spread to the blank just
      // before it.
      EXPECT_EQ(rig.headless.screen.AttributeAt(10, 32), 0x70);
      EXPECT_EQ(rig.headless.screen.AttributeAt(10, 31), 0x07);
    } else {
      rktest::ExpectScreen(rig, {{3, "caller's text"}});
    }
  }
  // The recorded state alone would not prove that the records moved, so the table itself is
  // checked after the last step.
  EXPECT_EQ(rig.cat.ShowTable()[0].Length(), 6);  // the shortest show first
}

TEST(EnsureSortOrder, AnEmptyCatalogueStillRecordsTheOrder) {
  Rig rig;
  session::EnsureSortOrder(rig.con, rig.cat, core::SortOrder::kByTitle);
  // The order is recorded even with nothing to sort, while the records stay vacant.
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTitle);
  for (const auto& record : rig.cat.ShowTable()) EXPECT_EQ(record, core::ShowRecord());
}

}  // namespace
