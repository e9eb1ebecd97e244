// The status report over small catalogues: figures, grid and colours.
#include "reports/status_report.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::Rig;

// Text expected on the screen, with row and column counted from 1. Its length sets how many cells
// are compared, so blanks at either end are part of the check.
struct At {
  int row, column;
  std::string text;
};

// Runs the report up to its key prompt, where the screen is complete.
void ShowReport(Rig& rig) { ASSERT_EQ(rig.Run("", reports::StatusReport), Ended::kScriptExhausted); }

std::string Cells(const Rig& rig, int row, int column, std::size_t width) {
  return rig.headless.screen.RowText(row).substr(static_cast<std::size_t>(column - 1), width);
}

// `count` shows of a category, `slots` Slots long together, each in the first
// free stretch that holds it.
void AddShows(core::Catalogue& cat, int category, int count, int slots) {
  for (int i = 0; i < count; ++i) {
    // The remainder goes one Slot each to the first shows, so the lengths add up to `slots`: 147
    // over two shows gives 74 and 73. With a count of 0 the loop is not entered and nothing is
    // divided by zero.
    const int length = slots / count + (i < slots % count ? 1 : 0);
    bool placed = false;
    for (int t = 1; t <= cat.TapesInUse() && !placed; ++t) {
      // A show may end exactly at the capacity, so one of 74 Slots fits an empty tape of 74.
      // Setting `placed` stops both searches.
      for (int s = 0; s + length <= cat.TapeCapacity() && !placed; ++s) {
        if (!cat.SlotsFree(t, s, s + length)) continue;
        rktest::AddShow(cat, t, s, length, "Show " + std::to_string(i), category);
        placed = true;
      }
    }
    EXPECT_TRUE(placed) << "no room for a show of " << length << " Slots";
  }
}

// The figures follow from Slots of five minutes. In the first case 60 Slots are 5:00, and out of
// 12 x 74 = 888 they make 6.76%, shown as 6.8%. With half recorded, 444 Slots are left: 37:00, or
// 37 Slots (3:05) a tape. In the last case one Slot is left on two tapes, 2.5 minutes each, shown
// as 0:03. Category n stands on row 7 + 2n and the sum on row 17.
TEST(StatusReport, FiguresOverCatalogues) {
  struct Case {
    const char* name;
    int tapes, capacity;
    std::vector<std::array<int, 3>> categories;  // category, count, slots
    // Cells not listed go unchecked. The 27 blanks from column 54 reach column 80, so they require
    // the rest of that row to be empty.
    std::vector<At> expected;
  } cases[] = {
      {"all shows of category 2",
       12,
       74,
       {{2, 3, 60}},
       {{9, 33, "  0"},
        {9, 41, "0:00"},
        {9, 47, "  0.0%"},
        {9, 55, "  0.0%"},
        {11, 33, "  3"},
        {11, 41, "5:00"},
        {11, 47, "  6.8%"},
        {11, 55, "100.0%"},
        {15, 33, "  0"},
        {15, 55, "  0.0%"},
        {17, 33, "  3"},
        {17, 41, "5:00"},
        {17, 47, "  6.8%"},
        {17, 55, "100.0%"}}},
      {"ten hours move the time one column left",
       12,
       74,
       {{1, 2, 120}},
       {{9, 36, "    10:00 "}, {9, 47, " 13.5%"}, {17, 36, "    10:00 "}}},
      {"a hundred hours move it two columns left",
       20,
       74,
       {{3, 40, 1200}},
       {{13, 33, " 40"}, {13, 36, "   100:00 "}, {13, 47, " 81.1%"}, {17, 36, "   100:00 "}}},
      {"half the capacity recorded",
       12,
       74,
       {{1, 10, 200}, {4, 12, 244}},
       {{9, 33, " 10"},
        {9, 40, "16:40"},
        {9, 47, " 22.5%"},
        {9, 55, " 45.0%"},
        {15, 33, " 12"},
        {15, 40, "20:20"},
        {15, 47, " 27.5%"},
        {15, 55, " 55.0%"},
        {17, 33, " 22"},
        {17, 40, "37:00"},
        {17, 47, " 50.0%"},
        {17, 55, "100.0%"},
        {21, 1, std::string(27, ' ') + "Total empty space- 37:00 "},
        {22, 1, std::string(28, ' ') + "Average per tape- 3:05 "}}},
      {"an empty catalogue leaves the share of the total empty",
       12,
       74,
       {},
       {{9, 33, "  0"},
        {9, 41, "0:00"},
        {9, 47, "  0.0%"},
        {9, 54, std::string(27, ' ')},
        {17, 33, "  0"},
        {17, 41, "0:00"},
        {17, 47, "  0.0%"},
        {17, 54, std::string(7, ' ')},
        {21, 28, "Total empty space- 74:00"},
        {22, 29, "Average per tape- 6:10"}}},
      {"an average half-way between minutes rounds up",
       2,
       74,
       {{1, 2, 147}},
       {{9, 33, "  2"}, {9, 40, "12:15"}, {9, 47, " 99.3%"}, {9, 55, "100.0%"}, {22, 29, "Average per tape- 0:03"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(c.tapes, c.capacity);
    for (const auto& [category, count, slots] : c.categories) AddShows(rig.cat, category, count, slots);
    ShowReport(rig);
    for (const At& at : c.expected) {
      EXPECT_EQ(Cells(rig, at.row, at.column, at.text.size()), at.text) << "row " << at.row << "\n" << rig.Screen();
    }
  }
}

// A row of texts placed at their columns, blanks between.
std::string Placed(const std::map<int, std::string>& pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    // resize both pads and cuts. After "Total" a piece at column 30 first gets 24 blanks, but a
    // piece starting inside the one before it would cut that one short, so pieces must not
    // overlap. The map hands them over by rising column.
    row.resize(static_cast<std::size_t>(column - 1), ' ');
    row += text;
  }
  return row;
}

TEST(StatusReport, TheWholeScreenOfAnEmptyCatalogue) {
  Rig rig;
  ShowReport(rig);
  const std::string bar = "\xB3", line = "\xC4";
  auto repeat = [](const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  rktest::Rows rows = {
      {1, rktest::Centred(" * The Reelkeeper * ")},
      {2, rktest::Centred(" Status report  ")},
      {3, rktest::Centred("    11/20/86    ")},
      {4, rktest::Centred("    12 tapes    ")},
      {6, Placed({{49, "% of    % of"}})},
      {7, Placed({{34, "ITEMS  TIME    TAPE    TOTAL"}})},
      {16, repeat(line, 29) + "\xC5" + repeat(line, 15) + "\xC2" + repeat(line, 6) + "\xC2" + repeat(line, 7)},
      {17, Placed({{1, "Total"}, {30, bar}, {33, "  0"}, {41, "0:00"}, {46, bar + "  0.0%" + bar}})},
      {18, Placed({{46, "\xC0" + repeat(line, 6) + "\xD9"}})},
      {21, rktest::Centred("Total empty space- 74:00")},
      {22, rktest::Centred("Average per tape- 6:10")},
      {24, rktest::kKeyPrompt},
  };
  const char* names[] = {"Movies", "Series", "Music", "Keepers"};
  // The categories take rows 9, 11, 13 and 15, with a lone bar on the rows between. The last has
  // none below it, because row 16 holds the ruled line.
  for (int c = 0; c < 4; ++c) {
    rows[9 + 2 * c] = Placed({{1, names[c]}, {30, bar}, {33, "  0"}, {41, "0:00"}, {47, "  0.0%"}});
    if (c < 3) rows[10 + 2 * c] = Placed({{30, bar}});
  }
  rktest::ExpectScreen(rig, rows);
}

TEST(StatusReport, ColoursOnlyWithTheColourScheme) {
  Rig rig;
  rig.cat.SetColourScheme(1);
  rig.con.Colour(14, 1, 0);
  ShowReport(rig);
  // Gives the whole attribute, in which the background counts 16 times. A plain 14 therefore also
  // shows a background of 0; on background 1 it would read 30.
  auto fg = [&](int row, int column) { return rig.headless.screen.AttributeAt(row, column); };
  EXPECT_EQ(fg(1, 35), 14);  // the foreground in force, on black
  EXPECT_EQ(fg(2, 35), 9);
  EXPECT_EQ(fg(3, 37), 12);
  EXPECT_EQ(fg(4, 37), 10);
  EXPECT_EQ(fg(7, 34), 14);
  EXPECT_EQ(fg(9, 1), 14);
  EXPECT_EQ(fg(9, 30), 7);
  EXPECT_EQ(fg(16, 1), 7);
  EXPECT_EQ(fg(9, 35), 3);
  EXPECT_EQ(fg(17, 52), 3);
  EXPECT_EQ(fg(21, 40), 12);
  EXPECT_EQ(rig.headless.screen.Border(), 0);

  // Without the colour scheme the report must keep the colours in force: 2 on 1, which is
  // attribute 18 in every cell, and border 4.
  Rig plain;
  plain.con.Colour(2, 1, 4);
  ShowReport(plain);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(plain.headless.screen.AttributeAt(row, column), 2 + 16 * 1) << row << "," << column;
    }
  }
  EXPECT_EQ(plain.headless.screen.Border(), 4);
}

TEST(StatusReport, ReturnsOnAnyKeyToAClearScreenChangingNothing) {
  Rig rig;
  rktest::AddShow(rig.cat, 3, 0, 12, "Alien");
  // Copied after the show is added, so a difference found below can only come from the report.
  core::Catalogue before = rig.cat;
  EXPECT_EQ(rig.Run("{F5}", reports::StatusReport), Ended::kReturned);
  rktest::ExpectScreen(rig, {});
  EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
  EXPECT_FALSE(rig.cat.ChangedFlag());
  EXPECT_EQ(rig.cat.SortState(), before.SortState());
}

}  // namespace
