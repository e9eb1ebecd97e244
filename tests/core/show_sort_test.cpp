// The show table sort under its three keys, and the sort-when-needed rule.
#include "core/show_sort.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Rig;
using core::ShowRecord;

// The table's shows in index order, up to the first vacant record, by title.
std::vector<std::string> Order(const core::Catalogue& cat) {
  std::vector<std::string> titles;
  for (int i = 0; i < core::MaxShows && !cat.ShowTable[static_cast<std::size_t>(i)].IsVacant(); ++i) {
    std::string title = cat.ShowTable[static_cast<std::size_t>(i)].Title();
    titles.push_back(title.erase(title.find_last_not_of(' ') + 1));
  }
  return titles;
}

// Shows scattered over the table with vacant records between and in front of them.
core::Catalogue Scattered() {
  core::Catalogue cat = rktest::EmptyCatalogue();
  const ShowRecord shows[] = {
      ShowRecord(12, "Zulu", 1, 3, 0),    ShowRecord(6, "Mike", 2, 10, 0),  ShowRecord(12, "Alpha", 1, 10, 40),
      ShowRecord(6, "Echo", 3, 3, 12),    ShowRecord(24, "Same", 2, 1, 0),  ShowRecord(24, "Same", 1, 2, 30),
      ShowRecord(24, "Same", 1, 2, 5),    ShowRecord(6, "alpha", 1, 3, 60), ShowRecord(1, "\xe9tude", 1, 90, 0),
  };
  std::size_t index = 7;
  for (const auto& show : shows) {
    cat.ShowTable[index] = show;
    index += 31;  // leaves vacant records in between
  }
  return cat;
}

TEST(SortShowTable, EachKeyOrdersTheShowsAndPacksThemAtTheFront) {
  // The three records titled "Same" differ only in category, tape and start,
  // so where each lands shows how the key breaks the tie.
  struct Case {
    int key;
    std::vector<std::string> titles;
    std::map<std::size_t, ShowRecord> records;
  } cases[] = {
      // Signed characters put the code 233 title before every ASCII one of its length.
      {1,
       {"\xe9tude", "Echo", "Mike", "alpha", "Alpha", "Zulu", "Same", "Same", "Same"},
       {{6, ShowRecord(24, "Same", 1, 2, 5)}, {7, ShowRecord(24, "Same", 1, 2, 30)}, {8, ShowRecord(24, "Same", 2, 1, 0)}}},
      {3,
       {"\xe9tude", "Alpha", "Echo", "Mike", "Same", "Same", "Same", "Zulu", "alpha"},
       {{4, ShowRecord(24, "Same", 1, 2, 5)}, {5, ShowRecord(24, "Same", 1, 2, 30)}, {6, ShowRecord(24, "Same", 2, 1, 0)}}},
      {32,
       {"Same", "Same", "Same", "Zulu", "Echo", "alpha", "Mike", "Alpha", "\xe9tude"},
       {{0, ShowRecord(24, "Same", 2, 1, 0)}, {1, ShowRecord(24, "Same", 1, 2, 5)}, {2, ShowRecord(24, "Same", 1, 2, 30)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    core::Catalogue cat = Scattered();
    core::SortShowTable(cat, c.key);
    EXPECT_EQ(Order(cat), c.titles);
    for (const auto& [index, record] : c.records) EXPECT_EQ(cat.ShowTable[index], record) << index;
    for (int i = 9; i <= core::MaxShows; ++i) EXPECT_EQ(cat.ShowTable[static_cast<std::size_t>(i)], core::ShowRecord()) << i;
  }
}

TEST(SortShowTable, LeavesTheLastRecordOutAndKeepsEqualKeysInPlace) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  // Equal from the key column on: only the length differs, which tape order does not look at.
  cat.ShowTable[5] = ShowRecord(9, "Second", 1, 4, 10);
  cat.ShowTable[2] = ShowRecord(3, "First", 1, 4, 10);
  cat.ShowTable[1] = ShowRecord(7, "Later", 1, 4, 11);
  cat.ShowTable[core::MaxShows] = ShowRecord(1, "Outside the sort", 1, 1, 0);
  core::SortShowTable(cat, 32);
  EXPECT_EQ(Order(cat), (std::vector<std::string>{"First", "Second", "Later"}));
  EXPECT_EQ(cat.ShowTable[core::MaxShows], ShowRecord(1, "Outside the sort", 1, 1, 0));
}

TEST(SortShowTable, ReverseOrderOfAFullTable) {
  core::Catalogue cat = rktest::EmptyCatalogue(90, 99);
  for (int i = 0; i < core::MaxShows; ++i) {
    int n = core::MaxShows - 1 - i;
    cat.ShowTable[static_cast<std::size_t>(i)] = ShowRecord(1, "Show", 1, n / 4 + 1, n % 4);
  }
  core::SortShowTable(cat, 32);
  for (int n = 0; n < core::MaxShows; ++n) {
    ASSERT_EQ(cat.ShowTable[static_cast<std::size_t>(n)], ShowRecord(1, "Show", 1, n / 4 + 1, n % 4)) << n;
  }
}

TEST(EnsureSortOrder, StandsByOnlyWhenASortIsNeeded) {
  Rig rig;
  rig.cat = Scattered();
  struct Step { core::SortOrder order; bool sorts; } steps[] = {
      {core::SortOrder::kByTape, true}, {core::SortOrder::kByTape, false}, {core::SortOrder::kByTitle, true}, {core::SortOrder::kByLength, true}, {core::SortOrder::kByLength, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.order));
    rig.con.Cls();
    rig.con.Locate(3, 1);
    rig.con.Print("caller's text");
    core::EnsureSortOrder(rig.con, rig.cat, step.order);
    EXPECT_EQ(rig.cat.SortState, step.order);
    if (step.sorts) {
      rktest::ExpectScreen(rig, {{10, std::string(31, ' ') + "Please stand by."}});
      EXPECT_EQ(rig.headless.screen.AttributeAt(10, 32), 0x70);
      EXPECT_EQ(rig.headless.screen.AttributeAt(10, 31), 0x07);
    } else {
      rktest::ExpectScreen(rig, {{3, "caller's text"}});
    }
  }
  EXPECT_EQ(rig.cat.ShowTable[0].Length(), 1);
}

TEST(EnsureSortOrder, AnEmptyCatalogueStillRecordsTheOrder) {
  Rig rig;
  core::EnsureSortOrder(rig.con, rig.cat, core::SortOrder::kByTitle);
  EXPECT_EQ(rig.cat.SortState, core::SortOrder::kByTitle);
  for (const auto& record : rig.cat.ShowTable) EXPECT_EQ(record, core::ShowRecord());
}

}  // namespace
