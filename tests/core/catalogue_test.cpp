// The catalogue's edits: each keeps the records, the tapes and every total in
// step, and refuses, changing nothing, what would break a rule.
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/data_files.h"
#include "core/invariants.h"
#include "tests/support/rig.h"

namespace {

// Everything the files hold, and the flags: equal texts mean an equal catalogue.
std::string State(const core::Catalogue& cat) {
  // The sort order and the changed flag are added to the file texts so that a refused edit which
  // merely forgets the order or marks a change is noticed as well.
  return core::VarDatText(cat) + core::CounterFileText(cat) + std::to_string(static_cast<int>(cat.SortState())) +
         (cat.ChangedFlag() ? "changed" : "saved");
}

// Prints the rules that were broken, so a failure says more than that the list was not empty.
void ExpectSound(const core::Catalogue& cat) {
  std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat);
  EXPECT_TRUE(breaches.empty()) << core::InvariantText(breaches);
}

TEST(AddShow, MarksItsSlotsAndKeepsEveryTotal) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 4, 20, 10, "Already there", 2);
  // Gives the table an order first, so that the check for kUnsorted below shows that the new show
  // took it away.
  cat.SortShowTable(core::SortOrder::kByTitle);
  // Takes Slots 0-19, right up to the show at 20-29, and goes into record 1, the first vacant one.
  // Comparing the optional with 1 also fails if the edit was refused.
  std::optional<int> record = cat.AddShow(4, 0, 20, "Heat", 3);
  ASSERT_EQ(record, 1);
  // Length 20, the title padded to 28 characters, category 3, tape 04, start 00.
  EXPECT_EQ(cat.ShowTable()[1].Text(), "20Heat                        30400");
  // Between the guards are 10 + 20 = 30 Slots taken and 44 free, and the free count at the end
  // repeats the 44.
  EXPECT_EQ(cat.TapeTable()[4], "X" + std::string(30, 'X') + std::string(44, '-') + "X44");
  EXPECT_EQ(cat.FreeCount(4), 44);
  // 888 Slots on 12 tapes less 30 is 858.
  EXPECT_EQ(cat.FreeSlotTotal(), 12 * 74 - 30);
  EXPECT_EQ(cat.CategoryCount(3), 1);
  EXPECT_EQ(cat.CategorySlots(3), 20);
  EXPECT_EQ(cat.ShowCount(), 2);
  EXPECT_EQ(cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_TRUE(cat.ChangedFlag());
  ExpectSound(cat);
}

TEST(AddShow, RefusesWhatDoesNotFitAndChangesNothing) {
  // Every case breaks one rule and is sound otherwise, so a refusal can be traced to the reason in
  // why. Two lie right at a limit: Slots 70-74 on a tape that ends at 73, and Slots 29-30, of
  // which just 29 is taken.
  struct Case {
    const char* why;
    int tape, start, length;
    std::string title;
    int category;
  } cases[] = {
      {"tape 0", 0, 0, 6, "Show", 1},
      {"a tape not in use", 13, 0, 6, "Show", 1},
      {"no length", 1, 0, 0, "Show", 1},
      {"past the end of the tape", 1, 70, 5, "Show", 1},
      {"a start before the tape", 1, -1, 5, "Show", 1},
      {"a Slot taken", 4, 29, 2, "Show", 1},
      {"category 0", 1, 0, 6, "Show", 0},
      {"category 5", 1, 0, 6, "Show", 5},
      {"a title of 29 characters", 1, 0, 6, std::string(29, 'a'), 1},
      {"a double quote in the title", 1, 0, 6, "Say \"cheese\"", 1},
      {"a character above 122", 1, 0, 6, "Caf\x82", 1},
      {"a control code", 1, 0, 6, "Tab\there", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new catalogue for each case, so that an edit wrongly accepted cannot affect the cases
    // after it.
    core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
    rktest::AddShow(cat, 4, 20, 10, "Already there");
    const std::string before = State(cat);
    EXPECT_FALSE(cat.AddShow(c.tape, c.start, c.length, c.title, c.category));
    EXPECT_EQ(State(cat), before);
  }
  // A show may end exactly at the end of the tape and begin where another ends.
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 4, 20, 10, "Already there");
  // Slots 30-73, from the end of the first show to the last Slot, with the longest title, made of
  // the highest character a title may hold. The next show fills 0-19 with an empty title, which is
  // allowed too.
  EXPECT_TRUE(cat.AddShow(4, 30, 44, std::string(28, 'z'), 4));
  EXPECT_TRUE(cat.AddShow(4, 0, 20, "", 1));
  EXPECT_EQ(cat.FreeCount(4), 0);
  ExpectSound(cat);
}

TEST(AddShow, TheThreeHundredAndFirstShowIsRefusedAndRecordThreeHundredStaysVacant) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  // Fills records 0 to 299. The table has one more, record 300, which can be looked at but takes
  // no show, so finding a vacant record is not enough for AddShow to accept one.
  rktest::FillShows(cat, core::MaxShows);
  const std::string before = State(cat);
  EXPECT_FALSE(cat.AddShow(12, 73, 1, "One too many", 1));
  EXPECT_EQ(State(cat), before);
  EXPECT_TRUE(cat.ShowTable()[core::MaxShows].IsVacant());
}

TEST(RemoveShow, IsTheExactReverseOfAddShow) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 2, 0, 74, "Whole tape", 3);
  rktest::AddShow(cat, 5, 10, 12, "Other", 1);
  // Puts the whole tape in record 0 and Other in record 1. The text kept next is in this order, so
  // the comparison has to sort the same way again.
  cat.SortShowTable(core::SortOrder::kByTape);
  const std::string before = core::VarDatText(cat);
  std::optional<int> record = cat.AddShow(5, 30, 6, "Passing", 4);
  ASSERT_TRUE(record);
  // Sorting moves records, so the number AddShow returned may no longer be right: by title the
  // order is Other, Passing, Whole tape. The loop therefore looks the show up again, by the start
  // of its padded title.
  cat.SortShowTable(core::SortOrder::kByTitle);
  int at = -1;
  for (int r = 0; r < core::MaxShows; ++r) {
    if (cat.ShowTable()[static_cast<std::size_t>(r)].Title().starts_with("Passing")) at = r;
  }
  // Clears the flag, so that finding it set below is the work of RemoveShow.
  cat.MarkSaved();
  ASSERT_TRUE(cat.RemoveShow(at));
  EXPECT_TRUE(cat.ShowTable()[static_cast<std::size_t>(at)].IsVacant());
  EXPECT_EQ(cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_TRUE(cat.ChangedFlag());
  ExpectSound(cat);
  // RemoveShow leaves a gap at record 1; sorting by tape closes it and restores the order in which
  // the first text was taken.
  cat.SortShowTable(core::SortOrder::kByTape);
  EXPECT_EQ(core::VarDatText(cat), before);

  // A tape whose only show goes is empty again.
  EXPECT_FALSE(cat.IsEmptyTape(2));
  // After the sort record 0 is the show that fills tape 2.
  ASSERT_TRUE(cat.RemoveShow(0));
  EXPECT_TRUE(cat.IsEmptyTape(2));
  EXPECT_EQ(cat.TapeTable()[2], core::EmptyTapeRecord(74));

  // Nothing to remove: a vacant record, or one outside the table.
  const std::string now = State(cat);
  for (int r : {0, -1, core::MaxShows + 1}) EXPECT_FALSE(cat.RemoveShow(r)) << r;
  EXPECT_EQ(State(cat), now);
}

TEST(SetCategory, MovesTheCountAndSlotsAndKeepsTheOrder) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 1, 0, 24, "Moved", 2);
  rktest::AddShow(cat, 2, 0, 6, "Stays", 2);
  cat.SortShowTable(core::SortOrder::kByTitle);
  // Moved goes from category 2 to 4: category 2 drops from 2 shows and 30 Slots to 1 and 6, and
  // category 4 gains 1 and 24. The order stays, since title, length and place are the same.
  ASSERT_TRUE(cat.SetCategory(0, 4));
  EXPECT_TRUE(cat.ShowTable()[0].IsKeeper());
  EXPECT_EQ(cat.CategoryCount(2), 1);
  EXPECT_EQ(cat.CategorySlots(2), 6);
  EXPECT_EQ(cat.CategoryCount(4), 1);
  EXPECT_EQ(cat.CategorySlots(4), 24);
  EXPECT_EQ(cat.SortState(), core::SortOrder::kByTitle);
  ExpectSound(cat);

  // The same category: the totals as they were, but a change all the same.
  cat.MarkSaved();
  const core::CategoryTotals counts = cat.CategoryCount(), slots = cat.CategorySlots();
  ASSERT_TRUE(cat.SetCategory(1, 2));
  EXPECT_EQ(cat.CategoryCount(), counts);
  EXPECT_EQ(cat.CategorySlots(), slots);
  EXPECT_TRUE(cat.ChangedFlag());

  // Includes the order by title, which a refused category must not take away either.
  const std::string now = State(cat);
  EXPECT_FALSE(cat.SetCategory(0, 5));
  EXPECT_FALSE(cat.SetCategory(0, 0));
  EXPECT_FALSE(cat.SetCategory(2, 1));  // vacant
  EXPECT_EQ(State(cat), now);
}

TEST(SwapTapes, TwiceRestoresTheCatalogue) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 3, 0, 24, "Three");
  rktest::AddShow(cat, 7, 10, 12, "Seven", 4);
  rktest::AddShow(cat, 3, 30, 6, "Three again", 2);
  const std::string before = core::VarDatText(cat);
  // Tape 3 holds 24 + 6 Slots and tape 7 holds 12. The swap moves records 0 and 2 to tape 7 and
  // record 1 to tape 3, while the records keep their places in the table.
  ASSERT_TRUE(cat.SwapTapes(3, 7));
  EXPECT_EQ(cat.ShowTable()[0].Tape(), 7);
  EXPECT_EQ(cat.ShowTable()[1].Tape(), 3);
  EXPECT_EQ(cat.FreeCount(7), 74 - 30);
  ExpectSound(cat);
  // Names the tapes the other way round, as their order must make no difference. Only the VAR.DAT
  // text is compared, so the flags play no part.
  ASSERT_TRUE(cat.SwapTapes(7, 3));
  EXPECT_EQ(core::VarDatText(cat), before);
}

TEST(SwapTapes, WithItselfOnlyForgetsTheOrder) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 3, 0, 24, "Three");
  cat.SortShowTable(core::SortOrder::kByTape);
  // Succeeds although nothing moves: there is no change to save, but the table no longer counts as
  // sorted.
  ASSERT_TRUE(cat.SwapTapes(3, 3));
  EXPECT_FALSE(cat.ChangedFlag());
  EXPECT_EQ(cat.SortState(), core::SortOrder::kUnsorted);
  const std::string now = State(cat);
  EXPECT_FALSE(cat.SwapTapes(3, 13));  // not in use
  EXPECT_FALSE(cat.SwapTapes(0, 3));
  EXPECT_EQ(State(cat), now);
}

TEST(SetTapesInUse, MovesTheFreeTotalAndTakesOnlyEmptyTapesOutOfUse) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 11, 0, 6, "On eleven");
  // Three empty tapes join: 15 * 74 - 6 = 1104 free Slots.
  ASSERT_TRUE(cat.SetTapesInUse(15));
  EXPECT_EQ(cat.FreeSlotTotal(), 15 * 74 - 6);
  EXPECT_TRUE(cat.ChangedFlag());
  // Tape 11 holds a show, so 11 is the lowest number that can be set: 11 * 74 - 6 = 808. Going to
  // 10 would leave that show on a tape out of use and is refused below, as are 0 and 91, which lie
  // outside 1 to 90.
  ASSERT_TRUE(cat.SetTapesInUse(11));
  EXPECT_EQ(cat.FreeSlotTotal(), 11 * 74 - 6);
  ExpectSound(cat);
  const std::string now = State(cat);
  for (int tapes : {10, 0, 91}) EXPECT_FALSE(cat.SetTapesInUse(tapes)) << tapes;
  EXPECT_EQ(State(cat), now);
  cat.MarkSaved();
  ASSERT_TRUE(cat.SetTapesInUse(11));  // the same number is still a change
  EXPECT_TRUE(cat.ChangedFlag());
}

TEST(SetPhrase, TakesOnlyWhatATitleMayHold) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  // Phrases are numbered 1 to 6, so this is the last one; 0 and 7 are refused below.
  ASSERT_TRUE(cat.SetPhrase(6, "**"));
  EXPECT_EQ(cat.TitleShorthand(6), "**");
  EXPECT_TRUE(cat.ChangedFlag());
  ASSERT_TRUE(cat.SetPhrase(1, std::string(28, 'p')));
  const std::string now = State(cat);
  struct Case {
    int n;
    std::string phrase;
  } refused[] = {{0, "x"}, {7, "x"}, {1, ""}, {1, std::string(29, 'p')}, {2, "\"quoted\""}, {3, "{live}"}};
  for (const auto& c : refused) EXPECT_FALSE(cat.SetPhrase(c.n, c.phrase)) << c.n << " " << c.phrase;
  EXPECT_EQ(State(cat), now);
}

// One rule says what a title holds: the edits, the loader's check of a record
// and the phrases all follow it, "[" included, which title entry only passes
// over as a key.
TEST(IsTitleCharacter, IsTheOneRuleForTitlesAndPhrases) {
  // Tries all 256 codes in four places that must agree. Titles take 32 to 122 without the double
  // quote, so z is the last and the brace at 123 is out.
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool title = code >= 32 && code <= 122 && code != '"';
    EXPECT_EQ(core::IsTitleCharacter(c), title) << code;
    core::Catalogue cat = rktest::EmptyCatalogue();
    // The character stands between two that are allowed, so that it cannot be dropped by trimming
    // at either end.
    const std::string text = std::string("A") + c + "b";
    EXPECT_EQ(cat.AddShow(1, 0, 5, text, 1).has_value(), title) << code;
    EXPECT_EQ(cat.SetPhrase(1, text), title) << code;
    // Length 05, a title of 3 + 25 = 28 characters, category 1, tape 01, start 00. The rest of the
    // record is sound, so an empty answer depends on the one character.
    const std::string record = "05" + text + std::string(25, ' ') + "10100";
    EXPECT_EQ(core::ShowRecordProblem(record, 12, 74).empty(), title) << code;
  }
}

TEST(SetCategoryName, TakesANameOfUpTo28AndATagOfUpTo8CharactersOfTheCodePage) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  // The literal is split because a hex escape takes in every hex digit that follows, and the a of
  // the next word would become part of it. Names accept such codes above 127, which titles and
  // phrases refuse.
  ASSERT_TRUE(cat.SetCategoryName(1,
                                  "Musique fran\x87"
                                  "aise, 1970s"));
  EXPECT_EQ(cat.CategoryName(1),
            "Musique fran\x87"
            "aise, 1970s");
  EXPECT_TRUE(cat.ChangedFlag());
  cat.MarkSaved();
  // Exactly 8 characters, the longest tag. The flag was cleared just before, so setting it is the
  // work of this edit.
  ASSERT_TRUE(cat.SetCategoryTag(4, "KEEPSAKE"));
  EXPECT_EQ(cat.CategoryTag(4), "KEEPSAKE");
  EXPECT_TRUE(cat.ChangedFlag());
  ASSERT_TRUE(cat.SetCategoryName(4, std::string(28, 'k')));
  ExpectSound(cat);
  const std::string now = State(cat);
  struct Case {
    int category;
    std::string name;
  } names[] = {{0, "x"},         {5, "x"},   {1, ""}, {1, std::string(29, 'n')}, {2, "say \"cheese\""},
               {3, "tab\there"}, {3, "\x7f"}};
  for (const auto& c : names) EXPECT_FALSE(cat.SetCategoryName(c.category, c.name)) << c.category << " " << c.name;
  // Uses the same struct, with name holding a tag; the limit tried here is 9 characters instead of
  // 29.
  Case tags[] = {{0, "x"}, {5, "x"}, {1, ""}, {1, std::string(9, 't')}, {2, "\"T\""}, {3, "\n"}};
  for (const auto& c : tags) EXPECT_FALSE(cat.SetCategoryTag(c.category, c.name)) << c.category << " " << c.name;
  EXPECT_EQ(State(cat), now);
}

TEST(SetCounterTable, TakesTheReadingsOfTheTapeWithoutMarkingAChange) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 3);
  // A tape of 3 Slots uses entries 1 to 3. The 7 for entry 0 and the 99 for entry 4 are not
  // refused but dropped, and 32767 is the highest reading allowed.
  ASSERT_TRUE(cat.SetCounterTable({7, 10, 20, 32767, 99}));
  EXPECT_EQ(cat.CounterTable(0), 0);  // entry 0 stays 0
  EXPECT_EQ(cat.CounterTable(3), 32767);
  EXPECT_EQ(cat.CounterTable(4), 0);  // beyond the tape
  EXPECT_FALSE(cat.ChangedFlag());
  EXPECT_FALSE(cat.SetCounterTable({0, -1, 20, 30}));
  EXPECT_FALSE(cat.SetCounterTable({0, 10, 32768, 30}));
  // Still the reading of the first call: a table with one reading out of range is refused as a
  // whole, so its sound entries are not taken either.
  EXPECT_EQ(cat.CounterTable(1), 10);
}

TEST(SetCurrentDate, TakesOnlyDates) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  // A real day, because 88 is a leap year. It makes the step to the next day below cross the end
  // of February.
  EXPECT_TRUE(cat.SetCurrentDate("02/29/88"));
  EXPECT_FALSE(cat.ChangedFlag());
  // Month and day out of range, then forms other than MM/DD/YY: single digits, wrong separators,
  // four digits for the year, and nothing at all.
  for (const char* date : {"13/01/86", "00/10/86", "01/32/86", "1/2/86", "01-02-86", "01/02/1986", ""}) {
    EXPECT_FALSE(cat.SetCurrentDate(date)) << date;
  }
  EXPECT_EQ(cat.CurrentDate(), "02/29/88");
  cat.NextDay();
  EXPECT_EQ(cat.NextDate(), "03/01/88");
}

// Edits at random, sound or not: after each one the catalogue keeps every rule.
TEST(Catalogue, KeepsItsRulesThroughAnyRowOfEdits) {
  // Just 6 tapes of 20 Slots, so that random shows often collide and tapes fill up.
  core::Catalogue cat = rktest::EmptyCatalogue(6, 20);
  std::mt19937 random(19860704);
  // Both ends are included: pick(-1, 20) takes a remainder from 0 to 21 and adds -1. The ranges
  // below reach past what is valid, so sound and refused edits mix, and their results are
  // deliberately not looked at.
  auto pick = [&random](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  const core::SortOrder orders[] = {core::SortOrder::kByLength, core::SortOrder::kByTitle, core::SortOrder::kByTape};
  for (int step = 0; step < 3000; ++step) {
    switch (pick(0, 6)) {
      case 0:
      // Two of the seven choices add a show, to keep the table from running empty as others are
      // removed.
      case 1:
        cat.AddShow(pick(0, 8), pick(-1, 20), pick(0, 8),
                    std::string(static_cast<std::size_t>(pick(0, 3)), 'a' + static_cast<char>(pick(0, 25))),
                    pick(0, 5));
        break;
      case 2:
        cat.RemoveShow(pick(0, 40));
        break;
      case 3:
        cat.SetCategory(pick(0, 40), pick(0, 5));
        break;
      case 4:
        cat.SwapTapes(pick(0, 8), pick(0, 8));
        break;
      case 5:
        cat.SetTapesInUse(pick(0, 9));
        break;
      case 6:
        cat.SortShowTable(orders[pick(0, 2)]);
        break;
    }
    std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat);
    // Checked after every step and stopped at the first breach, so the step printed is the edit
    // that caused it.
    ASSERT_TRUE(breaches.empty()) << "after step " << step << ":\n" << core::InvariantText(breaches);
  }
  // Without any shows left the rules would hold trivially; this shows that some edits did take
  // effect.
  EXPECT_GT(cat.ShowCount(), 0);
}

}  // namespace
