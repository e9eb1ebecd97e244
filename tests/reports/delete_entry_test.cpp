// DELETE entries through the headless console: the title-prefix search, the
// keeper warning, the removal's bookkeeping and the farewell texts.
#include "reports/delete_entry.h"

#include <gtest/gtest.h>

#include <map>

#include "core/show_sort.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::AddShow;
using rktest::Ended;
using rktest::Rig;
using rktest::ShowCount;

using rktest::Centred;
using rktest::ExpectScreen;

// The fixture holds the rig under test and a copy of its catalogue, so each test can state its
// expectation as a difference from the starting state.
struct StarFixture : ::testing::Test {
  StarFixture() {
    rktest::AddStarShows(rig.cat);
    // The copy must follow the filling of the rig. Taken earlier, it would lack the star shows,
    // and the comparisons of counts and tapes would measure the setup as well.
    before = rig.cat;
  }
  Rig rig;
  core::Catalogue before;
};

// The screen that offers a show for deletion.
std::map<int, std::string> Candidate(const std::string& title, int tape, const std::string& category) {
  // The keys are screen rows. The doubled blank in the last text is part of what is expected and
  // must not be tidied away, as it also shifts the centring.
  return {{8, Centred("\"" + title + "\"")},
          {10, Centred("on tape " + std::to_string(tape))},
          {12, Centred("(" + category + ")")},
          {15, Centred("Is this the one")},
          {16, Centred("you want to delete?")},
          {18, Centred("(Press F1 if so,")},
          {19, Centred("Press any other key if  not.)")}};
}

const std::map<int, std::string> kNothingListed = {{8, Centred("There is nothing currently listed")},
                                                   {9, Centred("in the files under that name.")},
                                                   {10, Centred("Press F1 to try again,")},
                                                   {11, Centred(" or any other key to return to the menu.")}};

TEST_F(StarFixture, OffersPrefixMatchesInTitleOrderOneAtATime) {
  // Each step gives the keys typed after the title and the screen they lead to. One key declines
  // one offer, so "xx" passes both Star Treks and stands at Star Wars. The two Star Treks have
  // equal titles and differ in tape and category only. {F2} declines just as a letter does.
  struct Step {
    std::string declined;
    std::map<int, std::string> screen;
  } steps[] = {
      {"", Candidate("Star Trek", 3, "Series")},
      {"x", Candidate("Star Trek", 8, "Music")},
      {"xx", Candidate("Star Wars", 1, "Movies")},
      {"xx{F2}", Candidate("Stardust", 2, "Movies")},
      {"xxxx", kNothingListed},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.declined);
    // A new rig for each step keeps the fixture's own rig unused until the full run below.
    Rig fresh;
    fresh.cat = before;
    // The script runs out while a key is awaited, which leaves the screen of that moment to be
    // compared.
    ASSERT_EQ(fresh.Run("Star{RET}" + step.declined, reports::DeleteEntry), Ended::kScriptExhausted);
    ExpectScreen(fresh, step.screen);
  }

  // Four keys decline the four matches and the fifth answers the nothing-listed screen, which ends
  // in the return. Declining everything must leave the shows, the tapes and the changed flag as
  // they were.
  ASSERT_EQ(rig.Run("Star{RET}xxxxx", reports::DeleteEntry), Ended::kReturned);
  EXPECT_EQ(ShowCount(rig.cat), ShowCount(before));
  EXPECT_FALSE(rig.cat.ChangedFlag());
  // The offers came in title order, yet no order may be reported as in force afterwards, even
  // though nothing was removed.
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_EQ(rig.cat.TapeTable(), before.TapeTable());
}

TEST_F(StarFixture, CaseAndTrailingBlanksMatter) {
  // A blank typed after the word is part of the prefix. "Star " fits both Star Treks and Star
  // Wars, so two declines reach Star Wars and a third finds nothing more. Small "star" fits no
  // title at all.
  struct Case {
    std::string keys;
    std::map<int, std::string> screen;
  } cases[] = {
      {"star{RET}", kNothingListed},
      {"Star {RET}xx", Candidate("Star Wars", 1, "Movies")},
      {"Star {RET}xxx", kNothingListed},  // not Stardust
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig fresh;
    fresh.cat = before;
    ASSERT_EQ(fresh.Run(c.keys, reports::DeleteEntry), Ended::kScriptExhausted);
    ExpectScreen(fresh, c.screen);
  }
}

TEST_F(StarFixture, RemovingTheOnlyShowOfATapeEmptiesIt) {
  // The prefix finds the show on tape 4. It is no keeper, so one {F1} removes it, and the x
  // answers the farewell screen.
  ASSERT_EQ(rig.Run("Ali{RET}{F1}x", reports::DeleteEntry), Ended::kReturned);

  // The tape table is indexed by tape number. With its only show gone, the record must equal that
  // of a never used tape of 74 Slots, with nothing left over from the show.
  EXPECT_EQ(rig.cat.TapeTable()[4], core::EmptyTapeRecord(74));
  // The show's 18 Slots are booked in two places: the free total rises by 18 and its category
  // falls by 18. Both totals are kept apart from the show table, so a removal must adjust each of
  // them.
  EXPECT_EQ(rig.cat.FreeSlotTotal(), before.FreeSlotTotal() + 18);
  EXPECT_EQ(rig.cat.CategoryCount(1), before.CategoryCount(1) - 1);
  EXPECT_EQ(rig.cat.CategorySlots(1), before.CategorySlots(1) - 18);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_EQ(ShowCount(rig.cat), ShowCount(before) - 1);
  // The tapes other than 4 that hold star shows must come through unchanged.
  for (int t : {1, 2, 3, 5, 8})
    EXPECT_EQ(rig.cat.TapeTable()[static_cast<std::size_t>(t)], before.TapeTable()[static_cast<std::size_t>(t)]);
}

TEST_F(StarFixture, AKeeperNeedsASecondF1) {
  // The arguments are tape, first Slot, length in Slots, title and category; category 4 marks a
  // keeper.
  AddShow(rig.cat, 6, 0, 24, "Citizen Kane", 4);
  core::Catalogue with_keeper = rig.cat;
  ASSERT_EQ(rig.Run("Citi{RET}{F1}", reports::DeleteEntry), Ended::kScriptExhausted);
  ExpectScreen(rig, {{6, Centred("\"Citizen Kane\"")},
                     {8, Centred("is a keeper.")},
                     {10, Centred("If  you're sure that you want")},
                     {11, Centred("to delete it,")},
                     {12, Centred("Press F1.")},
                     {14, Centred("If  you've reconsidered,")},
                     {15, Centred("Press any other key.")}});

  // The first run stopped at the warning, before anything was removed, so the same rig can be used
  // again. {RET} counts as any other key here, and the routine returns at once without a farewell
  // screen to answer.
  ASSERT_EQ(rig.Run("Citi{RET}{F1}{RET}", reports::DeleteEntry), Ended::kReturned);  // reconsidered
  EXPECT_EQ(ShowCount(rig.cat), ShowCount(with_keeper));
  EXPECT_EQ(rig.cat.CategoryCount(), with_keeper.CategoryCount());
  EXPECT_FALSE(rig.cat.ChangedFlag());
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);

  // The second {F1} confirms and the x leaves the farewell screen. As this was the only keeper,
  // the count and the Slots of category 4 both drop to 0.
  ASSERT_EQ(rig.Run("Citi{RET}{F1}{F1}x", reports::DeleteEntry), Ended::kReturned);
  EXPECT_EQ(ShowCount(rig.cat), ShowCount(with_keeper) - 1);
  EXPECT_EQ(rig.cat.CategoryCount(4), 0);
  EXPECT_EQ(rig.cat.CategorySlots(4), 0);
  EXPECT_EQ(rig.cat.TapeTable()[6], core::EmptyTapeRecord(74));
}

TEST(DeleteEntry, SetsItsColoursOnlyWithTheColourScheme) {
  struct Case {
    // An attribute is the text colour plus 16 times the background: 7 + 16 * 12 is 199 and 2 + 16
    // * 1 is 18.
    int scheme;
    std::uint8_t attribute;
    int border;
  } cases[] = {{1, 7 + 16 * 12, 4}, {0, 2 + 16 * 1, 3}};
  for (const auto& c : cases) {
    Rig rig;
    rig.cat.SetColourScheme(c.scheme);
    // These colours are set before the run and differ from those of the scheme in text, background
    // and border. With scheme 0 all three must survive, which is why the second case repeats them.
    rig.con.Colour(2, 1, 3);
    ASSERT_EQ(rig.Run("", reports::DeleteEntry), Ended::kScriptExhausted);
    EXPECT_EQ(rig.headless.screen.AttributeAt(1, 1), c.attribute) << c.scheme;
    EXPECT_EQ(rig.headless.screen.AttributeAt(6, 35), c.attribute) << c.scheme;
    EXPECT_EQ(rig.headless.screen.Border(), c.border) << c.scheme;
  }
}

TEST(DeleteEntry, ASearchAfterARemovalFindsShowsBehindTheNewVacantRecord) {
  Rig rig;
  AddShow(rig.cat, 1, 0, 6, "A1");
  AddShow(rig.cat, 1, 6, 6, "A2");
  AddShow(rig.cat, 1, 12, 6, "A3");
  // The first {F1} removes A2 and the second asks for another deletion. The search for "A" then
  // offers A1, which the x declines, and must pass the vacant record to reach A3.
  ASSERT_EQ(rig.Run("A2{RET}{F1}{F1}A{RET}x", reports::DeleteEntry), Ended::kScriptExhausted);
  EXPECT_EQ(rig.cat.ShowTable()[1], core::ShowRecord());  // still between A1 and A3
  ExpectScreen(rig, Candidate("A3", 1, "Movies"));
  // Slot s stands at character s + 1. A1 fills characters 1 to 6, the freed Slots 6 to 11 are the
  // dashes at 7 to 12, and A3 fills 13 to 18. Only A2's own Slots may be freed.
  EXPECT_EQ(rig.cat.TapeTable()[1].substr(0, 20), "XXXXXXX------XXXXXX-");
}

TEST(DeleteEntry, AllThreeFarewellTextsOccur) {
  Rig rig;
  // The farewell text is picked at random, so a fixed seed makes the sequence, and with it the
  // test's outcome, repeatable.
  rig.headless.random.Seed(1986);
  // Ten shows of one Slot go on each of tapes 1 to 6. Equal titles let one script delete them one
  // after another.
  for (int i = 0; i < 60; ++i) AddShow(rig.cat, 1 + i / 10, i % 10, 1, "Show");
  std::map<std::string, int> seen;
  for (int i = 0; i < 60; ++i) {
    // The run stops at the farewell screen, but the removal is already done by then, so the next
    // run finds one show fewer.
    ASSERT_EQ(rig.Run("Show{RET}{F1}", reports::DeleteEntry), Ended::kScriptExhausted);
    std::string row = rig.headless.screen.RowText(8);
    std::size_t first = row.find_first_not_of(' ');
    std::string text = rig.Row(8).substr(first);
    seen[text] += 1;
    ExpectScreen(rig, {{8, Centred(" " + text + " ")},
                       {12, Centred("Press F1 to delete another show,")},
                       {14, Centred(" or any other key to return to the menu.")}});
    // The bar covers the message with its blank on either side.
    EXPECT_EQ(rig.headless.screen.AttributeAt(8, static_cast<int>(first) - 1), 0x07);
    // The search position counts from 0 and screen columns from 1. Column first is therefore the
    // blank before the text, already reversed, and column first - 1 lies just outside the bar.
    EXPECT_EQ(rig.headless.screen.AttributeAt(8, static_cast<int>(first)), 0x70);
  }
  // Exactly three different texts may occur; a fourth would fail here even if the three named
  // below were all seen.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.count("It's only a memory!"));
  EXPECT_TRUE(seen.count("it's history!"));
  EXPECT_TRUE(seen.count("Kiss it goodbye!"));
  EXPECT_EQ(ShowCount(rig.cat), 0);
  // After 60 removals all 12 tapes are free again, 888 Slots in all. A Slot lost or counted twice
  // on the way would show up here.
  EXPECT_EQ(rig.cat.FreeSlotTotal(), 12 * 74);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(rig.cat.CategoryCount(c), 0);
}

}  // namespace
