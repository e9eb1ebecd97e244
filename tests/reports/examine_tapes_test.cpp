// EXAMINE/LABEL tapes through the headless console: one tape, its label, all
// labels, and the all-tapes list with its paging and its printed form.
#include "reports/examine_tapes.h"

#include <gtest/gtest.h>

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
using rktest::Joined;
using rktest::Pad;
using rktest::Rig;
using rktest::Rows;
using rktest::TapeShowLine;

// Fills the line up to 72 characters so that the tag starts in column 73. The line must not be
// longer than 72, since the subtraction is unsigned and would wrap to a huge count.
std::string Tagged(const std::string& line, const std::string& tag) { return line + Blanks(72 - line.size()) + tag; }
// Each search starts one character after the last find, so overlapping finds count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
const std::string& kPrompt = rktest::kKeyPrompt;

// The first screen, without its tape prompt.
const Rows kAsking = {{6, Centred("Please enter the number of the")},
                      {7, Centred("tape you wish to examine.")},
                      {9, Centred("Press F1 to list all tapes,")}};

TEST(ExamineTapes, FirstScreenOffersLabelsOnlyWithAPrinter) {
  Rig rig;
  // With an empty script the run ends at the first key the program asks for, which leaves the
  // screen as it stands while waiting.
  ASSERT_EQ(rig.Run("", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(kAsking, {{12, Blanks(32) + "Tape:"}}));
  // The 32 blanks and "Tape:" fill columns 1 to 37, so column 39 means one space follows the colon
  // before the number is typed.
  EXPECT_EQ(rig.con.Column(), 39);

  Rig with_printer;
  with_printer.cat.SetPrinterPresent(1);
  ASSERT_EQ(with_printer.Run("", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(with_printer,
               Joined(kAsking, {{10, Centred("Press F2 to label all tapes.")}, {13, Blanks(32) + "Tape:"}}));
}

TEST(ExamineTapes, SevenThenReturnExaminesTapeSeven) {
  Rig rig;
  AddShow(rig.cat, 7, 0, 12, "Alien");
  // Letters and F2 without a printer are ignored on the first screen.
  ASSERT_EQ(rig.Run("x{F2}7{RET}", reports::ExamineTapes), Ended::kScriptExhausted);
  // Times count in units of five minutes: a length of 12 is 1:00 and stands for 600 on the
  // counter. The tape holds 74 units, so 62 are left, or 310 minutes, shown as 5:10.
  ExpectScreen(rig, {{1, Centred("Tape 07")},
                     {3, TapeShowLine("Alien", "0:00-1:00", "0-600", "MOV")},
                     {6, Centred("Total empty space- 5:10")},
                     {21, Centred("Press F1 to examine another tape,")},
                     {22, Centred("or press any other key")},
                     {23, Blanks(28) + "to return to the menu."}});
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTape);

  ASSERT_EQ(rig.Run("7{RET}{F1}", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(kAsking, {{12, Blanks(32) + "Tape:"}}));
  // Without a printer F2 has no meaning of its own here and counts as any other key, so it returns
  // to the menu.
  EXPECT_EQ(rig.Run("7{RET}{F2}", reports::ExamineTapes), Ended::kReturned);
  EXPECT_EQ(rig.Run("1{^E}", reports::ExamineTapes), Ended::kReturned);
  EXPECT_TRUE(rig.headless.printer.bytes.empty());
}

// A tape of 30 shows with long titles: paged, so that the prompt stands on
// rows of its own and leaves nothing of a show line beside it.
TEST(ExamineTapes, ALongTapeIsPagedAboveThePrompt) {
  Rig rig;
  auto title = [](int i) { return "The Very Long Title Number " + std::to_string(i % 10); };
  // Thirty shows of 2 units take 60 of the 74, and the 14 left over are the 1:10 of empty space
  // that only the second page shows.
  for (int i = 0; i < 30; ++i) AddShow(rig.cat, 2, i * 2, 2, title(i));
  ASSERT_EQ(rig.Run("2{RET}", reports::ExamineTapes), Ended::kScriptExhausted);
  EXPECT_EQ(rig.Row(1), Centred("Tape 02"));
  EXPECT_EQ(rig.Row(21), "");
  EXPECT_EQ(rig.Row(24), kPrompt);
  ASSERT_EQ(rig.Run("2{RET}x", reports::ExamineTapes), Ended::kScriptExhausted);
  Rows second = {{1, Centred("Tape 02, continued")},
                 {17, Centred("Total empty space- 1:10")},
                 {21, Centred("Press F1 to examine another tape,")},
                 {22, Centred("or press any other key")},
                 {23, Blanks(28) + "to return to the menu."}};
  // The first page holds 18 shows on rows 3 to 20. Show 18 therefore opens the second page on row
  // 3, and show 29 closes it on row 14.
  for (int i = 18; i < 30; ++i) {
    second[i - 15] = TapeShowLine(title(i), Clock(2 * i) + "-" + Clock(2 * i + 2),
                                  std::to_string(100 * i) + "-" + std::to_string(100 * i + 100), "MOV");
  }
  ExpectScreen(rig, second);
}

TEST(ExamineTapes, F2PrintsTheTapesLabelAsOftenAsPressed) {
  Rig rig;
  rig.cat.SetPrinterPresent(1);
  AddShow(rig.cat, 3, 0, 12, "Alien");
  AddShow(rig.cat, 4, 0, 12, "Brazil");
  // The script running out, not a return, shows that F2 leaves the tape on the screen and waits
  // for another key.
  ASSERT_EQ(rig.Run("3{RET}{F2}{F2}", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, {{1, Centred("Tape 03")},
                     {3, TapeShowLine("Alien", "0:00-1:00", "0-600", "MOV")},
                     {6, Centred("Total empty space- 5:10")},
                     {21, Centred("Press F1 to examine another tape,")},
                     {22, Centred("F2 to make a label for Tape 03")},
                     {23, Centred("or press any other key")},
                     {24, Blanks(28) + "to return to the menu."}});
  const std::string& bytes = rig.headless.printer.bytes;
  EXPECT_EQ(Count(bytes, "TAPE 03"), 2u);
  EXPECT_EQ(Count(bytes, "Brazil"), 0u);
  // Two labels of six lines each. The count also shows that nothing else goes to the printer, such
  // as a heading or a label for tape 4.
  EXPECT_EQ(Count(bytes, "\r\n"), 12u);
}

TEST(ExamineTapes, F2OnTheFirstScreenLabelsEveryTapeWithShows) {
  Rig rig;
  rig.cat.SetPrinterPresent(1);
  EXPECT_EQ(rig.Run("{F2}", reports::ExamineTapes), Ended::kReturned);
  // A catalogue without shows prints nothing, yet F2 still returns to the menu.
  EXPECT_EQ(rig.headless.printer.bytes, "");

  AddShow(rig.cat, 5, 0, 12, "Brazil");
  AddShow(rig.cat, 2, 0, 12, "Alien");
  EXPECT_EQ(rig.Run("{F2}", reports::ExamineTapes), Ended::kReturned);
  const std::string& bytes = rig.headless.printer.bytes;
  // Tape 5 was added first, so this order proves that the labels follow the tape numbers and not
  // the order of entry.
  EXPECT_LT(bytes.find("TAPE 02"), bytes.find("TAPE 05"));
  EXPECT_EQ(Count(bytes, "\r\n"), 12u);
  EXPECT_EQ(Count(bytes, "\f"), 0u);
}

struct ThreeTapes : ::testing::Test {
  ThreeTapes() {
    rig.cat = rktest::EmptyCatalogue(3, 74);
    // Brazil is added first though it starts at 1:00, after Alien. The lists below must put the
    // shows in order of their place on the tape. The last argument chooses the tag, 1 for MOV and
    // 2 for SER.
    AddShow(rig.cat, 2, 12, 24, "Brazil", 2);
    AddShow(rig.cat, 2, 0, 12, "Alien", 1);
  }
  Rig rig;
  const std::string alien = Tagged(Pad("Alien") + "   0:00-1:00   (Counters: 0-600)", "MOV");
  const std::string brazil = Tagged(Pad("Brazil") + "   1:00-3:00   (Counters: 600-1800)", "SER");
};

TEST_F(ThreeTapes, ListsEveryTapeInUseOnTheScreen) {
  ASSERT_EQ(rig.Run("{F1}", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(
      rig, {{2, "Tape 1 is empty."}, {4, "Tape 2 :"}, {5, alien}, {6, brazil}, {8, "Tape 3 is empty."}, {24, kPrompt}});
  EXPECT_EQ(rig.Run("{F1}x", reports::ExamineTapes), Ended::kReturned);
}

TEST_F(ThreeTapes, PrintedTapeListByteForByte) {
  rig.cat.SetPrinterPresent(1);
  // With a printer present, the 1 after F1 sends the list to paper instead of the screen.
  ASSERT_EQ(rig.Run("{F1}1x", reports::ExamineTapes), Ended::kReturned);
  // Each tape heading has an empty line before it, as on the screen, and the form feed comes once,
  // after the last tape.
  const std::string expected = "\r\n\r\n" + Blanks(22) + "* T H E   R E E L K E E P E R *\r\n" + Blanks(23) +
                               "Copyright (C) The Reelkeeper developers\r\n" + Blanks(30) + "All rights reserved.\r\n" +
                               "This list is printed for the private use of the owner of the tapes.\r\n" + Blanks(30) +
                               "Printed by REELKP\r\n" + "List of tapes 1 - 3 as of 11/20/86\r\n" + "\r\n\r\n" +
                               "\r\nTape 1 is empty.\r\n" + "\r\nTape 2 :\r\n" + alien + "\r\n" + brazil + "\r\n" +
                               "\r\nTape 3 is empty.\r\n" + "\f\r\n";
  EXPECT_EQ(rig.headless.printer.bytes, expected);
}

TEST(ListAllTapes, APauseAmongATapesShowsLetsTheListScrollOn) {
  Rig rig;
  rig.cat = rktest::EmptyCatalogue(1, 74);
  for (int i = 0; i < 25; ++i) AddShow(rig.cat, 1, i * 2, 2, "Show " + std::to_string(10 + i));
  auto show = [](int i) {
    return Tagged(Pad("Show " + std::to_string(10 + i)) + "   " + Clock(2 * i) + "-" + Clock(2 * i + 2) +
                      "   (Counters: " + std::to_string(100 * i) + "-" + std::to_string(100 * i + 100) + ")",
                  "MOV");
  };
  ASSERT_EQ(rig.Run("{F1}", reports::ExamineTapes), Ended::kScriptExhausted);
  // 2 heading lines and 18 shows, then the pause.
  Rows first = {{2, "Tape 1 :"}, {24, kPrompt}};
  for (int i = 0; i < 18; ++i) first[3 + i] = show(i);
  ExpectScreen(rig, first);

  // Not cleared: the list goes on from the bottom row and scrolls up.
  ASSERT_EQ(rig.Run("{F1}x", reports::ExamineTapes), Ended::kScriptExhausted);
  Rows scrolled = {{24, kPrompt}};
  // Seven shows and an empty line move the screen up by eight rows: show 6 goes from row 9 to row
  // 1. Shows 0 to 5 are gone, and rows 13 to 15 are the empty rows that stood above the prompt.
  for (int i = 6; i < 18; ++i) scrolled[i - 5] = show(i);
  // Show 18 is written over the old prompt on row 24, so after the scrolling it stands on row 16,
  // and show 24 on row 22.
  for (int i = 18; i < 25; ++i) scrolled[i - 2] = show(i);
  ExpectScreen(rig, scrolled);
}

TEST(ListAllTapes, APauseAfterAnEmptyTapeClearsTheScreen) {
  Rig rig;
  ASSERT_EQ(rig.Run("{F1}", reports::ExamineTapes), Ended::kScriptExhausted);
  Rows first = {{24, kPrompt}};
  // An empty tape takes two lines, a blank one and its text. Ten tapes make 20 lines without a
  // pause; the eleventh makes 22 and brings it.
  for (int t = 1; t <= 11; ++t) first[2 * t] = "Tape " + std::to_string(t) + " is empty.";
  ExpectScreen(rig, first);

  ASSERT_EQ(rig.Run("{F1}x", reports::ExamineTapes), Ended::kScriptExhausted);
  ExpectScreen(rig, {{2, "Tape 12 is empty."}, {24, kPrompt}});

  rig.cat.SetPrinterPresent(1);
  EXPECT_EQ(rig.Run("{F1}1x", reports::ExamineTapes), Ended::kReturned);  // the printer list never pauses
}

// A pause among a tape's shows, then 20 more shows and an empty tape whose
// heading would make the next pause: counted one line short, the first show
// after the first pause scrolled off the top before the second. Every show is
// on the screen at some pause.
TEST(ListAllTapes, NoShowScrollsAwayUnseenWhenAnEmptyTapesPauseFollowsAPauseAmongShows) {
  Rig rig;
  rig.cat = rktest::EmptyCatalogue(2, 74);
  for (int i = 0; i < 39; ++i) AddShow(rig.cat, 1, i, 1, "Show " + std::to_string(10 + i));
  ASSERT_EQ(rig.Run("{F1}xxx", reports::ExamineTapes), Ended::kReturned);
  for (int i = 0; i < 39; ++i) {
    // Presented looks at every screen shown during the run, not just the last, so a show may have
    // scrolled away since. The numbers run from 10 to 48, all of two digits, so no title is the
    // beginning of another.
    EXPECT_TRUE(rig.headless.display.Presented("Show " + std::to_string(10 + i))) << "show " << i << " unseen";
  }
  EXPECT_TRUE(rig.headless.display.Presented("Tape 2 is empty."));
}

TEST(ListAllTapes, AHeadingPastTwentyLinesPausesBeforeTheTapesFirstShow) {
  Rig rig;
  AddShow(rig.cat, 11, 0, 12, "Alien");
  AddShow(rig.cat, 11, 12, 12, "Brazil");
  ASSERT_EQ(rig.Run("{F1}", reports::ExamineTapes), Ended::kScriptExhausted);
  Rows first = {{22, "Tape 11 :"}, {24, kPrompt}};
  for (int t = 1; t <= 10; ++t) first[2 * t] = "Tape " + std::to_string(t) + " is empty.";
  ExpectScreen(rig, first);

  // Tape 1 to 10 made 20 lines and the heading of tape 11 two more: the pause
  // comes before its first show and leaves the screen, which scrolls on.
  ASSERT_EQ(rig.Run("{F1}x", reports::ExamineTapes), Ended::kScriptExhausted);
  Rows scrolled = {{24, kPrompt}};
  // The screen moves up five rows for the two shows, a blank line, the line of tape 12 and the
  // blank line before the prompt. Tape 3 goes from row 6 to row 1, and tapes 1 and 2 leave the
  // screen.
  for (int t = 3; t <= 10; ++t) scrolled[2 * t - 5] = "Tape " + std::to_string(t) + " is empty.";
  scrolled[17] = "Tape 11 :";
  // Alien was written on row 24, over the prompt, and so ends on row 19. The empty row 23 moves to
  // row 18 and parts it from its heading.
  scrolled[19] = Tagged(Pad("Alien") + "   0:00-1:00   (Counters: 0-600)", "MOV");
  scrolled[20] = Tagged(Pad("Brazil") + "   1:00-2:00   (Counters: 600-1200)", "MOV");
  scrolled[22] = "Tape 12 is empty.";
  ExpectScreen(rig, scrolled);
}

}  // namespace
