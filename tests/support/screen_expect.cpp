// Whole-screen expectations: every row compared, trailing blanks trimmed.
#include "tests/support/screen_expect.h"

#include <gtest/gtest.h>

namespace rktest {
namespace {

// Builds the rows that a screen should hold and compares them with the real one. The builders
// return maps from row number to text, placed with Centred and At, and a test merges several with
// Joined before handing them to ExpectScreen. That function treats a row missing from the map as
// blank and gathers all differences into one failure. Both sides are trimmed at the end, so
// padding never matters, but leading blanks do.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

Rows Joined(Rows rows, const Rows& more) {
  // Assignment through the index replaces a row already there; insert would keep the old text.
  for (const auto& [row, text] : more) rows[row] = text;
  return rows;
}

std::string Clock(int slots) {
  const int minutes = slots * 5;
  // Minutes below ten need the extra zero: 19 Slots are 95 minutes, 1:35, and 13 Slots are 65
  // minutes, 1:05.
  return std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
}

Rows RoomWarningRows(int room) {
  if (room == 0) {
    return {{8, Centred("There is no room for any")},
            {10, Centred("additional entries into the files.")},
            {13, Centred("To make room, you must first watch")},
            {15, Centred("and delete some of this stuff!")}};
  }
  return {{8, Centred("There is only room for")},
          {10, Centred(" " + std::to_string(room) + " more shows in the files.")},
          {13, Centred("Don't you think you should watch")},
          {15, Centred("and delete some of this stuff?")}};
}

Rows ControlMenuRows(const std::string& date) {
  Rows rows = {{2, At(30, " * The Reelkeeper * ")}, {3, At(30, " *     " + date + "     * ")}};
  const char* items[] = {
      "1. LIST entries",    "2. FIND space",          "3. CREATE entries", "4. DELETE entries",
      "5. LOCATE an entry", "6. EXAMINE/LABEL tapes", "7. STATUS report",  "8. AUXILIARY menu (Exit)",
      "9. UPDATE files",    "0. TOGGLE bell"};
  // The ten items take every other row from 5 to 23.
  for (int i = 0; i < 10; ++i) rows[5 + 2 * i] = At(30, items[i]);
  return rows;
}

Rows DateQuestionRows(const std::string& last_update, const std::string& next_day) {
  return {{5, Centred(" * The Reelkeeper * ")},
          {8, Centred("Last updated: " + last_update)},
          {9, Centred("If today's date is " + last_update + ",")},
          {11, Centred("please enter '0'.")},
          {13, Centred("If today's date is " + next_day + ",")},
          {14, Centred("please press 'RETURN'.")},
          {16, Centred("Otherwise, please enter the month")},
          {17, At(30, "as a number:?")}};
}

Rows SaveRefusedRows(int row, const std::string& file, const std::string& reason, const std::string& advice,
                     const std::string& detail) {
  Rows rows{{row, Centred(" " + file + " was not saved: " + reason + " ")}, {24, kKeyPrompt}};
  // The detail moves row down by one, and with it the three lines below. From row 10 they stand on
  // 12, 13 and 14 without a detail, and on 13, 14 and 15 with one.
  if (!detail.empty()) rows[++row] = Centred(detail);
  rows[row + 2] = Centred("The old " + file + " on the disk is unchanged.");
  rows[row + 3] = Centred(advice);
  rows[row + 4] = Centred("Put the problem right, then save again.");
  return rows;
}

std::string TemporaryDetail(const std::string& doing, const std::string& file, int nth) {
  std::string number = std::to_string(nth);
  // Must pad as FaultyFileOps::UniqueText does: the 7th temporary file of VAR.DAT is
  // VAR.DAT.000007.tmp. The subtraction needs a number of at most six digits.
  std::string name = file + "." + std::string(6 - number.size(), '0') + number + ".tmp";
  // "putting" needs words after the name as well, so it has a sentence of its own; any other verb
  // simply goes in front.
  return doing == "putting" ? "(putting its temporary file " + name + " in its place)"
                            : "(" + doing + " its temporary file " + name + ")";
}

std::string TapeShowLine(const std::string& title, const std::string& times, const std::string& counters,
                         const std::string& tag) {
  std::string line = "\"" + title + "\"";
  // Each resize pads up to the column before the next field, but also cuts text that is too long.
  // A 28-character title with its quotes takes 30, leaving one blank before the times.
  line.resize(31, ' ');
  line += times;
  line.resize(44, ' ');
  line += "(Counters: " + counters + ")";
  line.resize(72, ' ');
  return line + tag;
}

Rows TimePromptRows(int row) {
  const char* lines[] = {" Enter the time as a three-digit number",
                         "(for example, '135'",
                         "for 1 hour and 35 minutes).",
                         "",
                         "Single-key shorthand:",
                         "f1 - 0:00   f2 - 2:00",
                         "f3 - 0:30   f4 - 3:00",
                         "f5 - 1:00   f6 - 4:00",
                         "f7 - 1:30   f8 - 6:10"};
  Rows rows;
  // The empty line gives an empty row, which keeps the shorthand keys one row lower.
  for (const char* line : lines) rows[row++] = Centred(line);
  return rows;
}

Rows TitleShorthandRows(int row) {
  const char* lines[] = {"F1: 11/20/86", "F2: 11/21/86", "F3:  (movie)", "F4:  (series)",
                         "F5:  Part 1",  "F6:  Part 2",  "F7:  (live)",  "F8:  (rerun)"};
  Rows rows;
  for (const char* line : lines) rows[row++] = At(23, line);
  return rows;
}

Rows TitlePromptRows(int row) {
  // From row 10, the instructions take rows 10, 12 and 13 and the shorthand list rows 15 to 22.
  return Joined({{row, Centred("Enter the title")},
                 {row + 2, Centred("Single-key shorthand:")},
                 {row + 3, Centred("(changable through auxiliary menu)")}},
                TitleShorthandRows(row + 5));
}

void ExpectScreen(const platform::TextScreen& screen, const Rows& rows, std::source_location where) {
  // The checks below would name only this function as the place of failure; the trace adds the
  // line of the test that called.
  testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the whole screen");
  for (const auto& [row, text] : rows) {
    // The comparison below visits only real rows, so without this check an expectation for a row
    // off the screen would pass unnoticed.
    EXPECT_TRUE(row >= 1 && row <= platform::kRows) << "no row " << row << " on the screen";
  }
  std::string differences;
  for (int row = 1; row <= platform::kRows; ++row) {
    auto it = rows.find(row);
    const std::string expected = it == rows.end() ? std::string() : Trimmed(it->second);
    const std::string actual = screen.TrimmedRow(row);
    if (actual != expected) {
      // Differences are collected instead of failing row by row, so that one message shows all of
      // them. The blanks in front of "expected" match the width of the row number and line the two
      // texts up.
      differences += "row " + std::to_string(row) + " reads    \"" + actual + "\"\n" +
                     std::string(std::to_string(row).size(), ' ') + "     expected \"" + expected + "\"\n";
    }
  }
  EXPECT_TRUE(differences.empty()) << differences << "the screen:\n" << screen.Dump();
}

void ExpectScreen(const Rig& rig, const Rows& rows, std::source_location where) {
  // where is handed on because the default argument would name this line instead of the test's.
  ExpectScreen(rig.headless.screen, rows, where);
}

}  // namespace rktest
