// LIST entries through the headless console: orders, selections, paging and
// the printed list byte for byte.
#include "reports/list_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/show_sort.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::AddShow;
using rktest::Blanks;
using rktest::Centred;
using rktest::Clock;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Pad;
using rktest::Rig;
using rktest::Rows;

// A show line of the list, with the category tag at 73 when there is one; the
// counters of EmptyCatalogue read 50 a Slot.
std::string ListLine(const std::string& title, int length, int tape, int start, const std::string& tag = "") {
  // Length and start are in Slots. A length of 24 from Slot 12 on tape 7 gives (2:00), TAPE 07,
  // 1:00-3:00 and (600-1800).
  std::string line = Pad(title) + " (" + Clock(length) + ")  TAPE " + (tape < 10 ? "0" : "") + std::to_string(tape) +
                     "  " + Clock(start) + "-" + Clock(start + length) + "  (" + std::to_string(50 * start) + "-" +
                     std::to_string(50 * (start + length)) + ")";
  return tag.empty() ? line : line + Blanks(72 - line.size()) + tag;
}

// The screen at the end of a list on the screen: its lines from row 1, then the key prompt.
Rows Listed(const std::vector<std::string>& lines) {
  // At most 23 lines fit, as a 24th would overwrite the entry for the key prompt on row 24.
  Rows rows = {{24, rktest::kKeyPrompt}};
  for (std::size_t i = 0; i < lines.size(); ++i) rows[static_cast<int>(i) + 1] = lines[i];
  return rows;
}

const Rows kOrderQuestion = {{9, Centred("Would you like the shows listed-")},
                             {12, Centred("1. in order of length, or")},
                             {14, Centred("2. in alphabetical order?")}};
// Choices 1 to 4 are the category numbers that AddShow takes; 5 selects all of them.
const Rows kSelection = {{8, Blanks(24) + "List as follows:"}, {11, Blanks(26) + "1. Movies"},
                         {12, Blanks(26) + "2. Series"},       {13, Blanks(26) + "3. Music"},
                         {14, Blanks(26) + "4. Keepers"},      {15, Blanks(26) + "5. All shows"}};

TEST(ListEntries, OrdersByLengthThenTitleAndByCharacterCode) {
  const std::string mango = ListLine("Mango", 6, 3, 0, "MOV"), zebra = ListLine("Zebra", 12, 2, 0, "MOV"),
                    apple = ListLine("apple", 12, 1, 0, "MOV");
  struct Case {
    // The first key of a script answers the question of order and the second the selection.
    const char* script;
    std::vector<std::string> lines;
    core::SortOrder order;
  } cases[] = {
      {"15", {mango, zebra, apple}, core::SortOrder::kByLength},  // equal lengths in title order
      {"25", {mango, zebra, apple}, core::SortOrder::kByTitle},   // capitals before small letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Rig rig;
    AddShow(rig.cat, 1, 0, 12, "apple");
    AddShow(rig.cat, 2, 0, 12, "Zebra");
    AddShow(rig.cat, 3, 0, 6, "Mango");
    ASSERT_EQ(rig.Run(c.script, reports::ListEntries), Ended::kScriptExhausted);
    ExpectScreen(rig, Listed(c.lines));
    EXPECT_EQ(rig.cat.SortState(), c.order);
  }
  // The cases above give the same lines for both orders. Here they disagree: by length the short
  // apple comes first, by title Zulu does, since capitals sort ahead of small letters.
  Rig rig;
  AddShow(rig.cat, 1, 0, 30, "Zulu");
  AddShow(rig.cat, 2, 0, 6, "apple");
  const std::string zulu = ListLine("Zulu", 30, 1, 0, "MOV"), small_apple = ListLine("apple", 6, 2, 0, "MOV");
  ASSERT_EQ(rig.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, Listed({small_apple, zulu}));
  // The same rig was left in order of length by the run before, so this also shows that a new
  // choice sorts the table again.
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, Listed({zulu, small_apple}));
}

TEST(ListEntries, ShowLinesStandAtFixedColumnsWithTagsOnlyForAllShows) {
  Rig rig;
  AddShow(rig.cat, 7, 12, 24, "Casablanca", 1);
  AddShow(rig.cat, 2, 0, 18, "Airplane", 2);
  const std::string casablanca = Pad("Casablanca") + " (2:00)  TAPE 07  1:00-3:00  (600-1800)";
  const std::string airplane = Pad("Airplane") + " (1:30)  TAPE 02  0:00-1:30  (0-900)";
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  // The two lines differ in length, but both tags must stand at column 73.
  ExpectScreen(rig, Listed({airplane + Blanks(72 - airplane.size()) + "SER",
                            casablanca + Blanks(72 - casablanca.size()) + "MOV"}));

  // Under a single category the tag would say nothing new and is left off; Airplane, a series,
  // must not appear.
  ASSERT_EQ(rig.Run("21", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, Listed({casablanca}));
}

TEST(ListEntries, AskingScreensIgnoreOtherKeys) {
  Rig rig;
  // No key here is 1 or 2, so the first question must still stand, and a wrong key makes no sound.
  ASSERT_EQ(rig.Run("x{F1}3", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, kOrderQuestion);
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());

  // The 1 answers the first question. Both 0 and 6 lie just outside the choices 1 to 5 and must be
  // ignored like {F5}.
  ASSERT_EQ(rig.Run("10{F5}6", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, kSelection);
}

TEST(ListEntries, ScreenPausesAfterTwentyThreeLines) {
  Rig rig;
  // Six shows of 12 Slots use 72 of a tape's 74, so 23 shows need four tapes. The two-digit
  // numbers keep title order equal to the order of entry.
  for (int i = 0; i < 23; ++i) AddShow(rig.cat, 1 + i / 6, (i % 6) * 12, 12, "Show " + std::to_string(10 + i));
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  std::vector<std::string> lines;
  for (int i = 0; i < 23; ++i)
    lines.push_back(ListLine("Show " + std::to_string(10 + i), 12, 1 + i / 6, (i % 6) * 12, "MOV"));
  ExpectScreen(rig, Listed(lines));

  // A list of exactly 23 lines fills the screen and pauses. The key then clears it, and the
  // closing prompt stands on an empty screen, so two keys are needed to return.
  ASSERT_EQ(rig.Run("25x", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, Listed({}));
  EXPECT_EQ(rig.Run("25xx", reports::ListEntries), Ended::kReturned);
}

TEST(ListEntries, PrintedListByteForByte) {
  Rig rig;
  rig.cat.SetPrinterPresent(1);
  AddShow(rig.cat, 7, 12, 24, "Casablanca", 1);
  AddShow(rig.cat, 2, 0, 18, "Airplane", 2);
  AddShow(rig.cat, 3, 0, 6, "Gremlins", 1);
  // The keys choose title order, movies and the printer; the x answers the closing prompt.
  ASSERT_EQ(rig.Run("211x", reports::ListEntries), Ended::kReturned);
  const std::string casablanca = Pad("Casablanca") + " (2:00)  TAPE 07  1:00-3:00  (600-1800)";
  const std::string gremlins = Pad("Gremlins") + " (0:30)  TAPE 03  0:00-0:30  (0-300)";
  // The heading counts only the selected shows: 24 and 6 Slots make 30, or 2:30. Airplane's 18
  // Slots must not enter the total.
  const std::string expected = Blanks(29) + "* The Reelkeeper *\r\n" + Blanks(20) +
                               "Copyright (C) The Reelkeeper developers\r\n" + Blanks(29) + "All rights reserved.\r\n" +
                               Blanks(7) + "This list is printed for the private use of the owner of the tapes.\r\n" +
                               Blanks(30) + "Printed by REELKP\r\n" + "\r\n" + Blanks(37) + "11/20/86\r\n" + "\r\n" +
                               "List of 2 shows in alphabetical order, Totaling 2:30\r\n" + "Movies\r\n" + "\r\n\r\n" +
                               casablanca + "\r\n" + gremlins + "\r\n" + "\f\r\n";
  EXPECT_EQ(rig.headless.printer.bytes, expected);
}

TEST(ListEntries, PrintedHeadingCountsAllShowsByLengthFromTheKeptCounters) {
  Rig rig;
  rig.cat.SetPrinterPresent(1);
  // The categories go round in turn: 30 shows give categories 1 and 2 eight each and categories 3
  // and 4 seven each. Every show lasts one hour, so the totals in hours equal the counts.
  for (int i = 0; i < 30; ++i)
    AddShow(rig.cat, 1 + i / 6, (i % 6) * 12, 12, "Show " + std::to_string(10 + i), 1 + i % 4);
  ASSERT_EQ(rig.Run("151x", reports::ListEntries), Ended::kReturned);  // no pause on the screen
  const std::string& bytes = rig.headless.printer.bytes;
  EXPECT_NE(bytes.find("\r\nList of 30 shows in ascending order of length, Totaling 30:00\r\nAll shows\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  // Twelve heading lines, one line for each show and the line end after the form feed. A page
  // break or a repeated heading would change the sum.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 12 + 30 + 1);

  // Without this the search below would also look through the first printout.
  rig.headless.printer.bytes.clear();
  ASSERT_EQ(rig.Run("141x", reports::ListEntries), Ended::kReturned);
  EXPECT_NE(
      rig.headless.printer.bytes.find("\r\nList of 7 shows in ascending order of length, Totaling 7:00\r\nKeepers\r\n"),
      std::string::npos);
}

TEST(ListEntries, NoPrinterQuestionWithoutAPrinter) {
  Rig rig;
  AddShow(rig.cat, 1, 0, 12, "Alien");
  ASSERT_EQ(rig.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, Listed({ListLine("Alien", 12, 1, 0, "MOV")}));
  EXPECT_TRUE(rig.headless.printer.bytes.empty());

  Rig with_printer;
  // With a printer the same two keys lead to one more question, so the list is not yet shown.
  with_printer.cat.SetPrinterPresent(1);
  ASSERT_EQ(with_printer.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(with_printer, {{8, Centred("Would you like the list:")},
                              {11, Centred("1. on the printer, or")},
                              {13, Blanks(29) + "2. on the screen?"}});  // centred with its three trailing blanks
}

TEST(ListEntries, SortsOnlyWhenTheOrderIsNotInForce) {
  // Two tables alike but for their SortState: only the one not known to be in
  // title order puts up the stand-by screen on the way to the same selection.
  Rig in_order, unsorted;
  for (Rig* rig : {&in_order, &unsorted}) {
    AddShow(rig->cat, 2, 0, 12, "Apple");
    AddShow(rig->cat, 1, 0, 6, "Zebra");
  }
  // Apple already stands before Zebra in both tables, so sorting moves nothing here and only
  // records the order.
  in_order.cat.SortShowTable(core::SortOrder::kByTitle);
  for (Rig* rig : {&in_order, &unsorted}) {
    // The script stops at the selection, which comes after any sorting, so both rigs end on the
    // same screen.
    ASSERT_EQ(rig->Run("2", reports::ListEntries), Ended::kScriptExhausted);
    ExpectScreen(*rig, kSelection);
  }
  // The screen's version number grows as the screen is written to. The smaller value shows that no
  // stand-by screen was put up for the table already in order.
  EXPECT_LT(in_order.headless.screen.Version(), unsorted.headless.screen.Version());

  Rig rig;
  AddShow(rig.cat, 1, 0, 6, "Zebra");
  AddShow(rig.cat, 2, 0, 12, "Apple");
  // Having some order in force is not enough. By length Zebra comes first, so choosing titles must
  // sort again and bring Apple to the front.
  rig.cat.SortShowTable(core::SortOrder::kByLength);
  ASSERT_EQ(rig.Run("2", reports::ListEntries), Ended::kScriptExhausted);
  ExpectScreen(rig, kSelection);
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTitle);
  EXPECT_EQ(rig.cat.ShowTable()[0].Title().substr(0, 5), "Apple");
  // Rearranging the show table does not count as a change to the catalogue.
  EXPECT_FALSE(rig.cat.ChangedFlag());
}

}  // namespace
