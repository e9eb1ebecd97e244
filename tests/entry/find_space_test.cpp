// FIND space: the search over the SlotMaps and the command's screens.
#include "entry/find_space.h"

#include <gtest/gtest.h>

#include <random>

#include "core/show_sort.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::At;
using rktest::Centred;
using rktest::Clock;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Joined;
using rktest::Rig;
using rktest::Rows;
using rktest::TimePromptRows;

struct Show {
  int start, length;
};

// The report of a run: its lines from row 1, the tape listed in place below
// them (its shows as Put names them; counters read 50 a Slot), and the choices.
Rows ReportScreen(const std::vector<std::string>& report, int tape, const std::vector<Show>& shows) {
  Rows rows;
  int row = 1;
  for (const auto& line : report) rows[row++] = Centred(line);
  const std::string heading = std::string("Tape ") + (tape < 10 ? "0" : "") + std::to_string(tape);
  if (shows.empty()) {
    rows[row++] = Centred(heading + " is empty!");
  } else {
    rows[row] = Centred(heading);
    row += 2;
    int free = 74;
    for (const Show& s : shows) {
      rows[row++] =
          rktest::TapeShowLine("Show " + std::to_string(tape) + "." + std::to_string(s.start),
                               Clock(s.start) + "-" + Clock(s.start + s.length),
                               std::to_string(50 * s.start) + "-" + std::to_string(50 * (s.start + s.length)), "MOV");
      free -= s.length;
    }
    row += 2;
    rows[row++] = Centred("Total empty space- " + Clock(free));
  }
  ++row;
  for (const char* choice : {"Press F1 to make an entry here,", "F3 to find another space", "of the same length,",
                             "  or any other key to return to menu."}) {
    rows[row++] = Centred(choice);
  }
  return rows;
}

const Rows kNothingLargeEnough = {{8, Centred("There are currently no spaces")},
                                  {9, Centred("that large in the files.")},
                                  {12, Centred("Press F1 to find the largest")},
                                  {13, Centred("available space, or")},
                                  {14, Centred(" any other key to return to the menu.")}};

// After F3 has shown the last run of the size: not "currently no spaces",
// which would deny the ones just shown.
const Rows kNoFurther = {
    {8, Centred("There are no further spaces")}, {9, Centred("that large in the files.")}, {24, rktest::kKeyPrompt}};

// Records the shows on a tape, named after where they are.
void Put(core::Catalogue& cat, int tape, std::initializer_list<Show> shows) {
  for (const auto& s : shows) {
    rktest::AddShow(cat, tape, s.start, s.length, "Show " + std::to_string(tape) + "." + std::to_string(s.start));
  }
}

TEST(NextGap, FindsTheNextRunAfterThePosition) {
  core::Catalogue cat = rktest::EmptyCatalogue(3, 24);
  Put(cat, 1, {{0, 4}, {6, 10}, {18, 6}});  // runs of 2 at Slot 4 and at Slot 16
  Put(cat, 2, {{2, 22}});                   // a run of 2 at the start
  struct Case {
    int size, tape, pos, found_tape, found_pos;
  } cases[] = {
      {2, 0, 0, 1, 5},  {2, 1, 5, 1, 17},   {2, 1, 17, 2, 1}, {2, 2, 1, -1, 0}, {24, 0, 0, 3, 1},
      {24, 3, 1, 4, 1}, {24, 90, 1, -1, 0}, {0, 1, 0, 1, 1},  // two adjacent "X": the guard and Slot 0
      {3, 0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    int tape = c.tape, pos = c.pos;
    entry::NextGap(cat, entry::GapPattern(c.size), tape, pos);
    EXPECT_EQ(tape, c.found_tape) << c.size << " after " << c.tape << "," << c.pos;
    EXPECT_EQ(pos, c.found_pos) << c.size << " after " << c.tape << "," << c.pos;
  }
}

TEST(FindLargestRun, TheFirstOfTheLargestSizeOnATapeInUse) {
  core::Catalogue cat = rktest::EmptyCatalogue(3, 74);
  Put(cat, 1, {{0, 70}});
  Put(cat, 2, {{0, 10}, {20, 54}});
  Put(cat, 3, {{10, 64}});
  entry::SpaceSearch s{12, 75};
  entry::FindLargestRun(cat, s);
  EXPECT_EQ(s.size, 10);
  EXPECT_EQ(s.search_tape, 2);
  EXPECT_EQ(s.search_pos, 11);
  Put(cat, 1, {{70, 4}});
  Put(cat, 2, {{10, 10}});
  Put(cat, 3, {{0, 10}});
  s = {1, 74};
  entry::FindLargestRun(cat, s);  // nothing free anywhere in use
  EXPECT_EQ(s.size, 0);
  EXPECT_EQ(s.search_tape, 1);
  EXPECT_EQ(s.search_pos, 1);
}

// The search as plain as it can be: every size in turn, two passes each,
// through every tape. The real one passes over sizes without runs; the two
// must agree on every step of a search and its continuations.
bool PlainContinueSearch(const core::Catalogue& cat, entry::SpaceSearch& s) {
  std::string pattern = entry::GapPattern(s.size);
  for (;;) {
    entry::NextGap(cat, pattern, s.search_tape, s.search_pos);
    if (s.search_tape > cat.TapesInUse()) return false;
    if (s.search_tape < 0) {
      if (s.pass == entry::SearchPass::kStartOfTape) {
        s.pass = entry::SearchPass::kAnywhere;
      } else {
        if (s.size + 1 > cat.TapeCapacity()) return false;
        pattern = entry::GapPattern(++s.size);
        s.pass = entry::SearchPass::kStartOfTape;
      }
      s.search_tape = 0;
      s.search_pos = 0;
      continue;
    }
    bool at_start = s.search_pos == 1;
    if (s.pass == entry::SearchPass::kInOrder || at_start == (s.pass == entry::SearchPass::kStartOfTape)) return true;
  }
}

void PlainFindLargestRun(const core::Catalogue& cat, entry::SpaceSearch& s) {
  for (int size = s.size; size >= 0; --size) {
    int tape = 0, pos = 0;
    entry::NextGap(cat, entry::GapPattern(size), tape, pos);
    if (tape >= 1 && tape <= cat.TapesInUse()) {
      s = {s.wanted_run, size, tape, pos, s.pass};
      return;
    }
  }
}

testing::AssertionResult Same(const entry::SpaceSearch& a, const entry::SpaceSearch& b, bool found) {
  if (a.size == b.size &&
      (!found || (a.search_tape == b.search_tape && a.search_pos == b.search_pos && a.pass == b.pass))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "size " << a.size << "/" << b.size << ", tape " << a.search_tape << "/"
                                     << b.search_tape << ", position " << a.search_pos << "/" << b.search_pos;
}

TEST(ContinueSearch, AgreesWithTheSearchThroughEverySize) {
  std::mt19937 random(1986);
  for (int round = 0; round < 300; ++round) {
    const int capacity = 1 + static_cast<int>(random() % 99);
    const int tapes = 1 + static_cast<int>(random() % 90);
    core::Catalogue cat = rktest::EmptyCatalogue(tapes, capacity);
    // Tapes from empty to full, with few or many shows, up to the 300 there can be.
    int shows = 0;
    for (int t = 1; t <= tapes; ++t) {
      const auto fill = random() % 5;
      for (int slot = 0; slot < capacity;) {
        const int length = 1 + static_cast<int>(random() % 12);
        if (slot + length <= capacity && random() % 5 < fill && shows < core::MaxShows) {
          Put(cat, t, {{slot, length}});
          ++shows;
        }
        slot += length;
      }
    }
    for (int wanted : {1, 2, 1 + static_cast<int>(random() % 99), capacity, capacity + 1}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", wanted " + std::to_string(wanted));
      entry::SpaceSearch fast{wanted, wanted}, plain{wanted, wanted};
      // The first search and up to five continuations of "another space of the same length".
      for (int step = 0; step < 6; ++step) {
        bool found = entry::ContinueSearch(cat, fast);
        ASSERT_EQ(found, PlainContinueSearch(cat, plain)) << "step " << step;
        ASSERT_TRUE(Same(fast, plain, found)) << "step " << step;
        if (!found) {
          entry::FindLargestRun(cat, fast);
          PlainFindLargestRun(cat, plain);
          fast.pass = plain.pass = entry::SearchPass::kInOrder;  // as the command goes on
          ASSERT_TRUE(Same(fast, plain, true)) << "the largest run";
        }
        fast.wanted_run = fast.size;
        plain.wanted_run = plain.size;
      }
    }
  }
}

// Layouts on 74-Slot tapes. Rows of the report screen as expected; the tape
// heading follows on the next row.
struct Layout {
  std::string name;
  int tapes;
  std::function<void(core::Catalogue&)> shows;
};

struct ReportCase {
  std::string name;
  Layout layout;
  std::string keys;  // the wanted length
  std::vector<std::string> rows;
  int tape;
  std::vector<Show> shows;  // those of the tape reported
};

const Layout kMiddleAgainstLonger{"exact run in the middle, longer run on a lower tape", 2, [](core::Catalogue& cat) {
                                    Put(cat, 1, {{0, 10}});            // 64 free from 0:50
                                    Put(cat, 2, {{0, 20}, {32, 42}});  // exactly 1:00 free from 1:40
                                  }};
const Layout kTwoExact{"two exact runs, the later one at the start of its tape", 5, [](core::Catalogue& cat) {
                         Put(cat, 1, {{0, 74}});
                         Put(cat, 2, {{0, 20}, {32, 42}});
                         Put(cat, 3, {{0, 74}});
                         Put(cat, 4, {{0, 74}});
                         Put(cat, 5, {{12, 62}});
                       }};
const Layout kAtTheEnd{"a run at the end of a tape", 4, [](core::Catalogue& cat) {
                         for (int t = 1; t <= 3; ++t) Put(cat, t, {{0, 74}});
                         Put(cat, 4, {{0, 62}});
                       }};
const Layout kEmptyBest{"only whole empty tapes are large enough", 4, [](core::Catalogue& cat) {
                          Put(cat, 1, {{0, 70}});
                          Put(cat, 3, {{0, 10}});
                        }};
const Layout kSmallRuns{"no run of an hour on the tapes in use", 3, [](core::Catalogue& cat) {
                          Put(cat, 1, {{0, 70}});            // 4 at the end
                          Put(cat, 2, {{0, 30}, {40, 34}});  // 10 from 2:30
                          Put(cat, 3, {{10, 64}});           // 10 at the start
                        }};

TEST(FindSpace, Reports) {
  const ReportCase cases[] = {
      {"exact",
       kMiddleAgainstLonger,
       "{F5}",
       {"There is a space of exactly 1:00", "at 1:40 on"},
       2,
       {{0, 20}, {32, 42}}},
      {"start first", kTwoExact, "{F5}", {"There is a space of exactly 1:00", "at the beginning of"}, 5, {{12, 62}}},
      {"end", kAtTheEnd, "100", {"There is a space of exactly 1:00", "at 5:10 on"}, 4, {{0, 62}}},
      {"closest",
       kMiddleAgainstLonger,
       "{F7}",
       {" The closest thing to a space of 1:30", "is a space of 5:20 at 0:50 on"},
       1,
       {{0, 10}}},
      {"whole tape", kEmptyBest, "{F8}", {"There is a space of exactly 6:10", "at the beginning of"}, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.layout.name);
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(c.layout.tapes, 74);
    c.layout.shows(rig.cat);
    ASSERT_EQ(rig.Run(c.keys, entry::FindSpace), Ended::kScriptExhausted);
    ExpectScreen(rig, ReportScreen(c.rows, c.tape, c.shows));
    EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTape);
  }
}

struct Desk {
  Rig rig;
  void Use(const Layout& layout) {
    rig.cat = rktest::EmptyCatalogue(layout.tapes, 74);
    layout.shows(rig.cat);
  }
  Ended Type(const std::string& script) { return rig.Run(script, entry::FindSpace); }
};
struct FindSpaceTest : ::testing::Test, Desk {};

// An entry in the run found on the tape, before its length is typed.
Rows EntryHere(const std::string& start, const std::string& tape = "02") {
  return {{3, At(32, "Tape " + tape)}, {5, At(32, "Starting point: " + start)}, {7, At(32, "Length of show:")}};
}

// An entry stored in the run found on tape 2.
Rows StoredHere(const std::string& range, const std::string& length, const std::string& title,
                const std::string& category) {
  return {{3, At(32, "Tape 02")},
          {5, At(28, range)},
          {7, Centred("Length of show: " + length)},
          {9, Centred("\"" + title + "\"")},
          {11, Centred(category)},
          {14, Centred("Item successfully entered")}};
}

TEST_F(FindSpaceTest, TheScreenThatAsksForTheLength) {
  ASSERT_EQ(Type("000"), Ended::kScriptExhausted);  // 0:00 is asked for again
  ExpectScreen(rig, Joined({{5, Centred(" Find space ")}, {8, Centred("  How much space are you looking for?")}},
                           TimePromptRows(13)));
  EXPECT_EQ(rig.con.Row(), 10);
  EXPECT_EQ(rig.con.Column(), 19);
}

TEST_F(FindSpaceTest, ABestFitEmptyTapeListsTheEmptyTapesAndEnds) {
  Use(kEmptyBest);
  ASSERT_EQ(Type("530x"), Ended::kReturned);
  ExpectScreen(rig, {{1, Centred(" The closest thing to a space of 5:30")},
                     {2, Centred("is a space of 6:10 .")},
                     {8, Centred("The following tapes are empty:")},
                     {11, Centred("2 4 ")}});
}

TEST_F(FindSpaceTest, NothingLargeEnoughThenTheLargestSpace) {
  struct Case {
    std::string keys;
    std::vector<Show> tape3;
    std::string where;
  } cases[] = {
      {"{F5}", {{10, 64}}, "at the beginning of"},
      {"{F5}", {{0, 5}, {15, 59}}, "at 0:25 on"},
      {"655", {{0, 5}, {15, 59}}, "at 0:25 on"},  // longer than a whole tape
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where + " " + c.keys);
    Desk t;
    t.rig.cat = rktest::EmptyCatalogue(3, 74);
    Put(t.rig.cat, 1, {{0, 70}});
    Put(t.rig.cat, 2, {{0, 30}, {39, 35}});  // 9 from 2:30
    for (const auto& s : c.tape3) Put(t.rig.cat, 3, {s});
    ASSERT_EQ(t.Type(c.keys), Ended::kScriptExhausted);
    ExpectScreen(t.rig, kNothingLargeEnough);
    ASSERT_EQ(t.Type(c.keys + "{F1}"), Ended::kScriptExhausted);
    ExpectScreen(t.rig,
                 ReportScreen({"The largest available space", "on the tapes is a space of 0:50", c.where}, 3, c.tape3));
  }
}

// Only empty tapes, and a length longer than a tape: the largest space is a
// whole empty tape, reported like any other largest space, with its tape and
// the choice to record there; not the list of empty tapes of a closest fit.
TEST_F(FindSpaceTest, TheLargestSpaceCanBeAWholeEmptyTape) {
  rig.cat = rktest::EmptyCatalogue(2, 74);
  const std::vector<std::string> largest = {"The largest available space", "on the tapes is a space of 6:10",
                                            "at the beginning of"};
  ASSERT_EQ(Type("615"), Ended::kScriptExhausted);
  ExpectScreen(rig, kNothingLargeEnough);
  ASSERT_EQ(Type("615{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen(largest, 1, {}));
  EXPECT_EQ(rig.Row(4), Centred("Tape 01 is empty!"));
  ASSERT_EQ(Type("615{F1}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(EntryHere("0:00", "01"), TimePromptRows(10)));
  ASSERT_EQ(Type("615{F1}{F1}{F2}Whole{RET}{F1}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[0].Text(), "24Whole                       10100");
  // F3 goes on to the next run of that size: the other empty tape.
  rig.cat = rktest::EmptyCatalogue(2, 74);
  ASSERT_EQ(Type("615{F1}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"There is a space of exactly 6:10", "at the beginning of"}, 2, {}));
}

TEST_F(FindSpaceTest, AnyOtherKeyReturns) {
  for (const std::string key : {"x", "{RET}", "{F2}", "{F10}", "{UP}"}) {
    Desk t;
    t.Use(kMiddleAgainstLonger);
    EXPECT_EQ(t.Type("{F5}" + key), Ended::kReturned) << key;
    t.Use(kSmallRuns);
    EXPECT_EQ(t.Type("{F5}" + key), Ended::kReturned) << key;
  }
}

TEST_F(FindSpaceTest, F3FindsTheNextRunOfTheSameSize) {
  Use(kTwoExact);
  ASSERT_EQ(Type("{F5}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"There is a space of exactly 1:00", "at 1:40 on"}, 2, {{0, 20}, {32, 42}}));
  // No further hour, and no larger run on the tapes in use.
  Use(kTwoExact);
  ASSERT_EQ(Type("{F5}{F3}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoFurther);
  Use(kTwoExact);
  ASSERT_EQ(Type("{F5}{F3}{F3}x"), Ended::kReturned);
  // With an empty tape in use the closest is that whole tape, compared with the size reported.
  Use(kAtTheEnd);
  rig.cat.SetTapesInUse(5);
  ASSERT_EQ(Type("{F5}{F3}x"), Ended::kReturned);
  ExpectScreen(rig, {{1, Centred(" The closest thing to a space of 1:00")},
                     {2, Centred("is a space of 6:10 .")},
                     {8, Centred("The following tapes are empty:")},
                     {11, Centred("5 ")}});
}

TEST_F(FindSpaceTest, F3AfterAClosestReportCountsThatSizeAsWanted) {
  Use(kSmallRuns);
  ASSERT_EQ(Type("040"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({" The closest thing to a space of 0:40", "is a space of 0:50 at the beginning of"}, 3,
                                 {{10, 64}}));
  ASSERT_EQ(Type("040{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"There is a space of exactly 0:50", "at 2:30 on"}, 2, {{0, 30}, {40, 34}}));
}

TEST_F(FindSpaceTest, F3AfterTheLargestSpaceVisitsEveryRunOfThatSizeOnce) {
  rig.cat = rktest::EmptyCatalogue(4, 74);
  Put(rig.cat, 1, {{0, 30}, {40, 34}});  // 10 from 2:30: the first in tape order
  Put(rig.cat, 2, {{10, 64}});           // 10 at the start
  Put(rig.cat, 3, {{0, 74}});
  Put(rig.cat, 4, {{0, 60}, {64, 10}});  // 4 only
  ASSERT_EQ(Type("{F5}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"The largest available space", "on the tapes is a space of 0:50", "at 2:30 on"}, 1,
                                 {{0, 30}, {40, 34}}));
  ASSERT_EQ(Type("{F5}{F1}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"There is a space of exactly 0:50", "at the beginning of"}, 2, {{10, 64}}));
  ASSERT_EQ(Type("{F5}{F1}{F3}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoFurther);
}

// Every tape in use full: the largest run is one of 0 Slots, into which no
// entry could be made; the command says there is no free space instead.
TEST_F(FindSpaceTest, WithEveryTapeInUseFullTheLargestSpaceSaysThereIsNone) {
  rig.cat = rktest::EmptyCatalogue(3, 74);
  for (int t = 1; t <= 3; ++t) Put(rig.cat, t, {{0, 74}});
  ASSERT_EQ(Type("{F5}"), Ended::kScriptExhausted);
  ExpectScreen(rig, kNothingLargeEnough);
  ASSERT_EQ(Type("{F5}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(
      rig,
      {{8, Centred("There is no free space left")}, {9, Centred("on the tapes in use.")}, {24, rktest::kKeyPrompt}});
  ASSERT_EQ(Type("{F5}{F1}x"), Ended::kReturned);
}

// Two whole empty tapes in use, the wanted length a whole tape: F3 after the
// second says there are no further ones, not that there are none at all.
TEST_F(FindSpaceTest, F3AfterTheLastWholeEmptyTapeSaysThereAreNoFurtherSpaces) {
  Use(kEmptyBest);
  ASSERT_EQ(Type("{F8}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, ReportScreen({"There is a space of exactly 6:10", "at the beginning of"}, 4, {}));
  ASSERT_EQ(Type("{F8}{F3}{F3}"), Ended::kScriptExhausted);
  ExpectScreen(rig, kNoFurther);
}

// A tape of 30 shows: its listing is paged, with the report on every page, so
// the report stands above the prompt and every show is seen.
TEST_F(FindSpaceTest, TheReportOfARunOnABusyTapeStaysInSightOfThePrompt) {
  rig.cat = rktest::EmptyCatalogue(1, 74);
  for (int i = 0; i < 30; ++i) Put(rig.cat, 1, {{2 * i, 2}});
  auto line = [](int i) {
    return rktest::TapeShowLine("Show 1." + std::to_string(2 * i), Clock(2 * i) + "-" + Clock(2 * i + 2),
                                std::to_string(100 * i) + "-" + std::to_string(100 * i + 100), "MOV");
  };
  const Rows report = {{1, Centred("There is a space of exactly 1:10")}, {2, Centred("at 5:00 on")}};
  ASSERT_EQ(Type("110"), Ended::kScriptExhausted);
  // Fourteen shows to a page, rows 5 to 18.
  Rows first = Joined(report, {{3, Centred("Tape 01")}, {24, rktest::kKeyPrompt}});
  for (int i = 0; i < 14; ++i) first[5 + i] = line(i);
  ExpectScreen(rig, first);
  ASSERT_EQ(Type("110x"), Ended::kScriptExhausted);
  Rows second = Joined(report, {{3, Centred("Tape 01, continued")}, {24, rktest::kKeyPrompt}});
  for (int i = 14; i < 28; ++i) second[i - 9] = line(i);
  ExpectScreen(rig, second);
  ASSERT_EQ(Type("110xx"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(report, {{3, Centred("Tape 01, continued")},
                                    {5, line(28)},
                                    {6, line(29)},
                                    {9, Centred("Total empty space- 1:10")},
                                    {11, Centred("Press F1 to make an entry here,")},
                                    {12, Centred("F3 to find another space")},
                                    {13, Centred("of the same length,")},
                                    {14, Centred("  or any other key to return to menu.")}}));
}

// Shows of one Slot, ten minutes apart from 0:00, on tape 1: the listing's
// total comes to lie where the prompt below it would reach row 24, and a line
// ended there scrolls the screen. On the last page the report still stands
// from row 1, the prompt whole below it.
TEST_F(FindSpaceTest, ThePromptBelowAListingNeverScrollsTheReportAway) {
  const struct Case {
    std::string name;
    int tapes, shows;
    std::string keys;
    std::string first_line;
  } cases[] = {
      {"two report lines, 12 shows", 2, 12, "005", "There is a space of exactly 0:05"},
      {"the largest space, 11 shows", 1, 11, "610{F1}", "The largest available space"},
      {"two report lines, 27 shows on two pages", 1, 27, "005", "There is a space of exactly 0:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.cat = rktest::EmptyCatalogue(c.tapes, 74);
    for (int i = 0; i < c.shows; ++i) Put(rig.cat, 1, {{2 * i, 1}});
    // A key for each page that waits for one, up to the prompt's own.
    std::string script = c.keys;
    for (int page = 0; page < 4; ++page) {
      ASSERT_EQ(Type(script), Ended::kScriptExhausted);
      if (rig.Row(24) != rktest::kKeyPrompt) break;
      script += "x";
    }
    EXPECT_EQ(rig.Row(1), Centred(c.first_line)) << rig.Screen();
    EXPECT_TRUE(rig.Shows("Total empty space- ")) << rig.Screen();
    int last = 1;
    while (last < 24 && rig.Row(last) != Centred("  or any other key to return to menu.")) ++last;
    EXPECT_LE(last, 23) << rig.Screen();
    EXPECT_EQ(rig.Row(last - 3), Centred("Press F1 to make an entry here,")) << rig.Screen();
  }
}

TEST_F(FindSpaceTest, MakeAnEntryHereEndsWhenLessThanHalfAnHourIsLeft) {
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(EntryHere("1:40"), TimePromptRows(10)));
  // Not "There is still" but the key prompt: 0:25 of the run is left.
  ASSERT_EQ(Type("{F5}{F1}035Short{RET}{F2}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(
      rig, Joined(StoredHere("From 1:40 to 2:15  (1000-1350)", "0:35", "Short", "Series"), {{24, rktest::kKeyPrompt}}));
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}035Short{RET}{F2}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[3].Text(), "07Short                       20220");
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_TRUE(rig.cat.ChangedFlag());
}

TEST_F(FindSpaceTest, MakeAnEntryHereOffersTheRestOfTheRun) {
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}030First{RET}{F1}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(StoredHere("From 1:40 to 2:10  (1000-1300)", "0:30", "First", "Movies"),
                           {{16, Centred("There is still 0:30 left.")},
                            {17, Centred(" Press F1 to make another entry here,")},
                            {18, Centred("  or any other key to return to menu.")}}));
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}030First{RET}{F1}{F1}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(EntryHere("2:10"), TimePromptRows(10)));
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}030First{RET}{F1}{F1}{F1}030Second{RET}{F3}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[3].Text(), "06First                       10220");
  EXPECT_EQ(rig.cat.ShowTable()[4].Text(), "06Second                      30226");
  EXPECT_EQ(rig.cat.TapeTable()[2], std::string(76, 'X') + "00");
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}030First{RET}{F1}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[4], core::ShowRecord());
}

// The overlap message asks for a key, and that one key ends the command.
TEST_F(FindSpaceTest, ALongerShowThanTheRunIsRefusedWithOneKeyToPress) {
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}105"), Ended::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("There is already something recorded")) << rig.Screen();
  EXPECT_EQ(rig.Row(24), rktest::kKeyPrompt);
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}105x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[3], core::ShowRecord());
  EXPECT_EQ(rig.headless.keys.Remaining(), 0u);
}

TEST_F(FindSpaceTest, ReDoLeavesTheRunForAnOrdinaryEntry) {
  Use(kMiddleAgainstLonger);
  ASSERT_EQ(Type("{F5}{F1}030Here{RET}{F1}{F3}1{RET}100{F3}Else{RET}{F1}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[3].Text(), "06Else                        10112");
  // The ordinary entry's last screen, with nothing of the run found after it.
  ExpectScreen(rig, {{3, At(36, "Tape #01")},
                     {5, At(28, "From 1:00 to 1:30  (600-900)")},
                     {7, Centred("Length of show: 0:30")},
                     {9, Centred("\"Else\"")},
                     {11, Centred("Movies")},
                     {14, Centred("Item successfully entered")},
                     {16, Centred("Press F1 to make another entry,")},
                     {17, Centred("or any other key")},
                     {18, Centred("to return to the menu.")}});
  EXPECT_EQ(rig.headless.keys.Remaining(), 0u);
}

TEST_F(FindSpaceTest, AFullCatalogueEndsBeforeAnyQuestion) {
  rktest::FillShows(rig.cat, core::MaxShows);
  ASSERT_EQ(Type("x"), Ended::kReturned);
  ExpectScreen(rig, rktest::RoomWarningRows(0));
}

}  // namespace
