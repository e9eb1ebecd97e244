// LIST entries through the headless console: orders, selections, paging and
// the printed list byte for byte.
#include "reports/list_entries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/show_sort.h"
#include "tests/support/screen_expect.h"
#include "tests/support/rig.h"

namespace {

using rktest::AddShow;
using rktest::Blanks;
using rktest::Centred;
using rktest::Ended;
using rktest::Pad;
using rktest::Rig;

std::string Titles(const Rig& rig, int first, int last) {
  std::string titles;
  for (int row = first; row <= last; ++row) titles += rig.Row(row).substr(0, 10) + "|";
  return titles;
}

TEST(ListEntries, OrdersByLengthThenTitleAndByCharacterCode) {
  struct Case { const char* script; const char* titles; core::SortOrder order; } cases[] = {
      {"15", "Mango     |Zebra     |apple     |", core::SortOrder::kByLength},  // equal lengths in title order
      {"25", "Mango     |Zebra     |apple     |", core::SortOrder::kByTitle},   // capitals before small letters
  };
  for (const auto& c : cases) {
    Rig rig;
    AddShow(rig.cat, 1, 0, 12, "apple");
    AddShow(rig.cat, 2, 0, 12, "Zebra");
    AddShow(rig.cat, 3, 0, 6, "Mango");
    ASSERT_EQ(rig.Run(c.script, reports::ListEntries), Ended::kScriptExhausted);
    EXPECT_EQ(Titles(rig, 1, 3), c.titles) << c.script;
    EXPECT_EQ(rig.Row(4), "");
    EXPECT_EQ(rig.cat.SortState, c.order);
  }
  Rig rig;
  AddShow(rig.cat, 1, 0, 30, "Zulu");
  AddShow(rig.cat, 2, 0, 6, "apple");
  ASSERT_EQ(rig.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(Titles(rig, 1, 2), "apple     |Zulu      |");
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(Titles(rig, 1, 2), "Zulu      |apple     |");
}

TEST(ListEntries, ShowLinesStandAtFixedColumnsWithTagsOnlyForAllShows) {
  Rig rig;
  AddShow(rig.cat, 7, 12, 24, "Casablanca", 1);
  AddShow(rig.cat, 2, 0, 18, "Airplane", 2);
  const std::string casablanca = Pad("Casablanca") + " (2:00)  TAPE 07  1:00-3:00  (600-1800)";
  const std::string airplane = Pad("Airplane") + " (1:30)  TAPE 02  0:00-1:30  (0-900)";
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), airplane + Blanks(72 - airplane.size()) + "SER");
  EXPECT_EQ(rig.Row(2), casablanca + Blanks(72 - casablanca.size()) + "MOV");

  ASSERT_EQ(rig.Run("21", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), casablanca);
  EXPECT_EQ(rig.Row(2), "");
  EXPECT_EQ(rig.Row(24), Blanks(24) + "[ Press any key to continue ]");
}

TEST(ListEntries, AskingScreensIgnoreOtherKeys) {
  Rig rig;
  ASSERT_EQ(rig.Run("x{F1}3", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(9), Centred("Would you like the shows listed-"));
  EXPECT_EQ(rig.Row(12), Centred("1. in order of length, or"));
  EXPECT_EQ(rig.Row(14), Centred("2. in alphabetical order?"));
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());

  ASSERT_EQ(rig.Run("10{F5}6", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(8), Blanks(24) + "List as follows:");
  EXPECT_EQ(rig.Row(11), Blanks(26) + "1. Movies");
  EXPECT_EQ(rig.Row(14), Blanks(26) + "4. Keepers");
  EXPECT_EQ(rig.Row(15), Blanks(26) + "5. All shows");
}

TEST(ListEntries, ScreenPausesAfterTwentyThreeLines) {
  Rig rig;
  for (int i = 0; i < 23; ++i) AddShow(rig.cat, 1 + i / 6, (i % 6) * 12, 12, "Show " + std::to_string(10 + i));
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1).substr(0, 7), "Show 10");
  EXPECT_EQ(rig.Row(23).substr(0, 7), "Show 32");
  EXPECT_EQ(rig.Row(24), Blanks(24) + "[ Press any key to continue ]");

  ASSERT_EQ(rig.Run("25x", reports::ListEntries), Ended::kScriptExhausted);
  rktest::ExpectScreen(rig, {{24, rktest::kKeyPrompt}});
  EXPECT_EQ(rig.Run("25xx", reports::ListEntries), Ended::kReturned);
}

TEST(ListEntries, PrintedListByteForByte) {
  Rig rig;
  rig.cat.PrinterPresent = 1;
  AddShow(rig.cat, 7, 12, 24, "Casablanca", 1);
  AddShow(rig.cat, 2, 0, 18, "Airplane", 2);
  AddShow(rig.cat, 3, 0, 6, "Gremlins", 1);
  ASSERT_EQ(rig.Run("211x", reports::ListEntries), Ended::kReturned);
  const std::string casablanca = Pad("Casablanca") + " (2:00)  TAPE 07  1:00-3:00  (600-1800)";
  const std::string gremlins = Pad("Gremlins") + " (0:30)  TAPE 03  0:00-0:30  (0-300)";
  const std::string expected =
      Blanks(29) + "* The Reelkeeper *\r\n" +
      Blanks(20) + "Copyright (C) The Reelkeeper developers\r\n" +
      Blanks(29) + "All rights reserved.\r\n" +
      Blanks(7) + "This list is printed for the private use of the owner of the tapes.\r\n" +
      Blanks(30) + "Printed by REELKP\r\n" +
      "\r\n" +
      Blanks(37) + "11/20/86\r\n" +
      "\r\n" +
      "List of 2 shows in alphabetical order, Totaling 2:30\r\n" +
      "Movies\r\n" +
      "\r\n\r\n" +
      casablanca + "\r\n" +
      gremlins + "\r\n" +
      "\f\r\n";
  EXPECT_EQ(rig.headless.printer.bytes, expected);
}

TEST(ListEntries, PrintedHeadingCountsAllShowsByLengthFromTheKeptCounters) {
  Rig rig;
  rig.cat.PrinterPresent = 1;
  for (int i = 0; i < 30; ++i) AddShow(rig.cat, 1 + i / 6, (i % 6) * 12, 12, "Show " + std::to_string(10 + i), 1 + i % 4);
  ASSERT_EQ(rig.Run("151x", reports::ListEntries), Ended::kReturned);  // no pause on the screen
  const std::string& bytes = rig.headless.printer.bytes;
  EXPECT_NE(bytes.find("\r\nList of 30 shows in ascending order of length, Totaling 30:00\r\nAll shows\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 12 + 30 + 1);

  rig.headless.printer.bytes.clear();
  ASSERT_EQ(rig.Run("141x", reports::ListEntries), Ended::kReturned);
  EXPECT_NE(rig.headless.printer.bytes.find("\r\nList of 7 shows in ascending order of length, Totaling 7:00\r\nKeepers\r\n"),
            std::string::npos);
}

TEST(ListEntries, NoPrinterQuestionWithoutAPrinter) {
  Rig rig;
  AddShow(rig.cat, 1, 0, 12, "Alien");
  ASSERT_EQ(rig.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1).substr(0, 5), "Alien");
  EXPECT_TRUE(rig.headless.printer.bytes.empty());

  Rig with_printer;
  with_printer.cat.PrinterPresent = 1;
  ASSERT_EQ(with_printer.Run("15", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(with_printer.Row(8), Centred("Would you like the list:"));
  EXPECT_EQ(with_printer.Row(11), Centred("1. on the printer, or"));
  EXPECT_EQ(with_printer.Row(13), Blanks(29) + "2. on the screen?");  // centred with its three trailing blanks
}

TEST(ListEntries, SortsOnlyWhenTheOrderIsNotInForce) {
  // A table whose SortState claims title order although it is not: a list by
  // title that trusts SortState shows it as it stands.
  Rig rig;
  AddShow(rig.cat, 1, 0, 6, "Zebra");
  AddShow(rig.cat, 2, 0, 12, "Apple");
  rig.cat.SortState = core::SortOrder::kByTitle;
  ASSERT_EQ(rig.Run("25", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_EQ(Titles(rig, 1, 2), "Zebra     |Apple     |");

  rig.cat.SortState = core::SortOrder::kByLength;
  ASSERT_EQ(rig.Run("2", reports::ListEntries), Ended::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("List as follows:"));
  EXPECT_EQ(rig.cat.SortState, core::SortOrder::kByTitle);
  EXPECT_EQ(core::RecordTitle(rig.cat.ShowTable[0]).substr(0, 5), "Apple");
  EXPECT_EQ(rig.cat.ChangedFlag, 0);
}

}  // namespace
