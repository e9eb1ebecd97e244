// STATUS report: shows, time and shares per category on a code page 437 grid,
// then the empty space; it reads only the kept counters.
#include "reports/status_report.h"

#include <string>

#include "core/time_text.h"
#include "entry/time_entry.h"
#include "platform/model/number_text.h"

namespace reports {
namespace {

// Code page 437 box-drawing characters.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kCross = '\xC5';
constexpr char kDownTee = '\xC2';
constexpr char kLowerLeft = '\xC0';
constexpr char kLowerRight = '\xD9';

constexpr int kTotalRow = 17;
// Categories 1 to 4 fall on rows 9, 11, 13 and 15, which leaves row 16 for the rule above the
// total on row 17.
int CategoryRow(int category) { return 7 + 2 * category; }

std::string Line(int count) { return std::string(static_cast<std::size_t>(count), kHorizontal); }

// Without the colour scheme this does nothing, so the report's text is the same either way.
void Foreground(console::Console& con, const core::Catalogue& cat, int colour) {
  if (cat.ColourScheme()) con.Colour(colour);
}

// The long vertical is drawn first because the rule on row 16 then overwrites its character at
// column 30 with the cross. The pieces of the rule put the tees at 30 + 15 + 1 = 46 and 46 + 6 + 1
// = 53, the columns of the two short verticals and of the corners on row 18. Changing one length
// means moving all of these.
void DrawGrid(console::Console& con) {
  for (int row = 9; row <= kTotalRow; ++row) {
    con.Locate(row, 30);
    con.Print(std::string(1, kVertical));
  }
  con.Locate(16, 1);
  con.Print(Line(29) + kCross + Line(15) + kDownTee + Line(6) + kDownTee + Line(7));
  con.Locate(kTotalRow, 46);
  con.Print(std::string(1, kVertical));
  con.Locate(kTotalRow, 53);
  con.Print(std::string(1, kVertical));
  con.Locate(18, 46);
  con.Print(kLowerLeft + Line(6) + kLowerRight);
}

// One line of figures: items, time ending at column 44, the two shares.
void Figures(console::Console& con, int row, const StatusLine& line) {
  con.Locate(row, 1);
  con.PrintField(line.items, 36, false);
  std::string time = core::ClockText(line.slots);
  // The start depends on the text's length: five characters start at column 40 and end at 44.
  con.Locate(row, 45 - static_cast<int>(time.size()));
  con.Print(time);
  con.PrintField(line.tape_share, 50, true);
  con.Print("%");
  if (line.has_total_share) {
    con.PrintField(line.total_share, 58, true);
    con.Print("%");
  }
}

// FreeSlotTotal / TapesInUse * 5 minutes, rounded to the nearest minute (half-way up).
int AverageFreeMinutes(const core::Catalogue& cat) {
  // Adding half the divisor before the integer division does the rounding. With 7 free slots on 2
  // tapes, 35 / 2 is 17.5 minutes: (70 + 2) / 4 gives 18. At least one tape must be in use, as the
  // count is the divisor.
  long long twice = 2LL * cat.FreeSlotTotal() * 5;
  return static_cast<int>((twice + cat.TapesInUse()) / (2LL * cat.TapesInUse()));
}

// Both units are one per cent of a whole, so dividing by them gives a percentage: with 200 slots
// on the tapes the unit is 2, and 50 slots make 25 per cent. A time_unit of zero means nothing is
// recorded; the second division is then skipped and the flag keeps Figures from printing that
// share.
StatusLine LineOf(int items, int slots, float tape_unit, float time_unit) {
  StatusLine line{items, slots, static_cast<float>(slots) / tape_unit, 0, time_unit != 0};
  if (line.has_total_share) line.total_share = static_cast<float>(slots) / time_unit;
  return line;
}

}  // namespace

StatusFigures StatusFiguresOf(const core::Catalogue& cat) {
  const int shows = cat.ShowCount();
  // The sum over the categories must be complete before any line is made, since each one's share
  // of the total is measured against it.
  int slots = 0;
  for (int c = 1; c <= core::kCategories; ++c) slots += cat.CategorySlots(c);
  // One per cent of all Slots of the tapes in use, and of all recorded Slots.
  const float tape_unit = static_cast<float>(cat.TapesInUse() * cat.TapeCapacity()) * 0.01f;
  const float time_unit = static_cast<float>(slots) / 100.0f;
  StatusFigures figures;
  for (int c = 1; c <= core::kCategories; ++c) {
    // Categories count from 1, the array from 0.
    figures.categories[c - 1] = LineOf(cat.CategoryCount(c), cat.CategorySlots(c), tape_unit, time_unit);
  }
  figures.total = LineOf(shows, slots, tape_unit, time_unit);
  figures.free_slots = cat.FreeSlotTotal();
  figures.average_free_minutes = AverageFreeMinutes(cat);
  return figures;
}

void StatusReport(console::Console& con, core::Catalogue& cat) {
  const StatusFigures figures = StatusFiguresOf(cat);

  if (cat.ColourScheme()) con.Colour(-1, 0, 0);
  con.Cls();
  con.HideCursor();
  con.Locate(1, 1);
  con.ShowCentred(" * The Reelkeeper * ");
  Foreground(con, cat, 9);
  con.ShowCentred(" Status report  ");
  Foreground(con, cat, 12);
  con.ShowCentred("    " + cat.CurrentDate() + "    ");
  Foreground(con, cat, 10);
  con.ShowCentred("    " + platform::TwoDigitText(cat.TapesInUse()) + " tapes    ");

  Foreground(con, cat, 14);
  con.Locate(6, 49);
  con.Print("% of    % of");
  con.Locate(7, 34);
  con.Print("ITEMS  TIME    TAPE    TOTAL");
  for (int c = 1; c <= core::kCategories; ++c) {
    con.Locate(CategoryRow(c), 1);
    con.Print(cat.CategoryName(c));
  }
  con.Locate(kTotalRow, 1);
  con.Print("Total");

  Foreground(con, cat, 7);
  DrawGrid(con);

  Foreground(con, cat, 3);
  for (int c = 1; c <= core::kCategories; ++c) Figures(con, CategoryRow(c), figures.categories[c - 1]);
  Figures(con, kTotalRow, figures.total);

  Foreground(con, cat, 12);
  con.Locate(21, 1);
  con.ShowCentred("Total empty space- " + core::ClockText(figures.free_slots));
  con.ShowCentred("Average per tape- " + core::MinutesClockText(figures.average_free_minutes));
  // The report stays on the screen until a key is pressed; only then is it cleared.
  con.WaitAnyKey();
  con.Cls();
}

}  // namespace reports
