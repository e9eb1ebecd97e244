// CREATE entries through the headless console.
#include "entry/create_entry.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::At;
using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Joined;
using rktest::Rig;
using rktest::Rows;
using rktest::ShowCount;
using rktest::TimePromptRows;

// The rows an entry has filled in by its confirmation: tape, range, length, title and category.
Rows Entered(const std::string& tape, const std::string& range, const std::string& length, const std::string& title,
             const std::string& category) {
  // The map key is the screen row. The title stands between double quotes, and the category is
  // given by its name, not by the digit kept in the show record.
  return {{3, At(36, "Tape #" + tape)},
          {5, At(28, range)},
          {7, Centred("Length of show: " + length)},
          {9, Centred("\"" + title + "\"")},
          {11, Centred(category)}};
}

const Rows kConfirm = {
    {15, Centred("Press F1 to enter,")}, {16, Centred("F3 to re-do,")}, {17, Centred("or F5 to return to the menu.")}};
const Rows kStored = {{14, Centred("Item successfully entered")},
                      {16, Centred("Press F1 to make another entry,")},
                      {17, Centred("or any other key")},
                      {18, Centred("to return to the menu.")}};
const Rows kAskTape = {{3, At(36, "Tape #:")}};

// A catalogue whose tape 3 holds a show on Slots 12 to 23 (1:00 to 2:00).
struct Desk {
  // `rig` and `before` are built before this body runs, though they are declared below it. The
  // copy is taken after the show is added, so `before` is tape 3 with Middle on it, the state a
  // refused entry has to leave.
  Desk() {
    rktest::AddShow(rig.cat, 3, 12, 12, "Middle");
    before = rig.cat.TapeTable()[3];
  }
  Rig rig;
  std::string before;
  Ended Type(const std::string& script) { return rig.Run(script, entry::CreateEntry); }
};
// Deriving from Desk gives test bodies `rig` and `Type` directly, while tests that loop over cases
// build a fresh Desk for each, so no case sees the shows of the one before.
struct CreateEntryTest : ::testing::Test, Desk {};

TEST_F(CreateEntryTest, AWholeTapeFromTheStart) {
  // Tape 1, F1 for a start of 0:00, a length of 6:10, the title, F4 for category 4 and F1 to
  // confirm. The final x is the "any other key" that returns.
  ASSERT_EQ(Type("1{RET}{F1}610Whole tape{RET}{F4}{F1}x"), Ended::kReturned);
  // A show record is two digits of length in Slots, the title padded to 28 characters, one digit
  // of category, two of tape and two of starting Slot: 74, "Whole tape", 4, 01, 00. Index 0 holds
  // Middle, so the new show is at index 1.
  EXPECT_EQ(rig.cat.ShowTable()[1].Text(), "74Whole tape                  40100");
  // A tape record has a guard character, 74 Slots and another guard, 76 in all, then two digits
  // counting the free Slots. A full tape is thus 76 X and "00".
  EXPECT_EQ(rig.cat.TapeTable()[1], std::string(76, 'X') + "00");
  // Twelve tapes of 74 Slots, less the 12 of Middle and the 74 just stored, leave 802.
  EXPECT_EQ(rig.cat.FreeSlotTotal(), 12 * 74 - 12 - 74);
  EXPECT_EQ(rig.cat.CategoryCount(4), 1);
  EXPECT_EQ(rig.cat.CategorySlots(4), 74);
  EXPECT_EQ(rig.cat.CategoryCount(1), 1);
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kUnsorted);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  ExpectScreen(rig, Joined(Entered("01", "From 0:00 to 6:10  (0-3700)", "6:10", "Whole tape", "Keepers"), kStored));
  // Tape number, start, length, title and the stored show each confirmed.
  EXPECT_EQ(rig.headless.speaker.Beeps(), 5);
  EXPECT_EQ(rig.headless.speaker.Tones(), 0);
}

TEST_F(CreateEntryTest, F1AfterStoringStartsAnother) {
  // F3 means 0:30 both as a start and as a length, so One takes Slots 0 to 5 and Two takes 6 to
  // 11. The third F1 in a row answers the stored screen and starts the second entry.
  ASSERT_EQ(Type("1{RET}{F1}{F3}One{RET}{F1}{F1}{F1}1{RET}{F3}{F3}Two{RET}{F2}{F1}x"), Ended::kReturned);
  EXPECT_EQ(rig.cat.ShowTable()[1].Text(), "06One                         10100");
  EXPECT_EQ(rig.cat.ShowTable()[2].Text(), "06Two                         20106");
  // The first X is the guard, the next twelve are the two shows, and the dash is Slot 12, still
  // free.
  EXPECT_EQ(rig.cat.TapeTable()[1].substr(0, 14), "X" + std::string(12, 'X') + "-");
}

TEST_F(CreateEntryTest, TheScreenBeforeTheTitle) {
  // The script stops at the title, so the screen is the one waiting for it. A Slot is 5 minutes
  // and 50 on the counter: 2:00 is Slot 24 or 1200, and 1:30 more ends at Slot 42 or 2100.
  ASSERT_EQ(Type("3{RET}200130"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined({{3, At(36, "Tape #03")},
                            {5, At(28, "From 2:00 to 3:30  (1200-2100)")},
                            {7, Centred("Length of show: 1:30")},
                            {9, At(32, "\"")}},
                           rktest::TitlePromptRows(11)));
}

TEST_F(CreateEntryTest, StartAndLengthChecks) {
  struct Case {
    std::string keys;  // after the tape number 2
    // Both are in Slots and describe the show finally stored. A length of 0 marks a case that
    // never gets past the length question.
    int start, length;
    int tones;
  } cases[] = {
      {"500110", 60, 14, 0},      // ends exactly at the end of the tape
      {"500115110", 60, 14, 1},   // one Slot past it is refused
      {"100000{F1}", 12, 0, 2},   // a zero length is refused; F1 of the shorthand is 0:00 too
      {"610655005030", 1, 6, 0},  // starts at or past the end are asked again without a tone
      {"{F8}{F2}010", 24, 2, 0},  // F8 is the very end of a 74-Slot tape
      {"605{F8}005", 73, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Desk t;
    // The added keys give the title, category 1, the confirmation and the return to the menu.
    // Without a valid length they would be taken as answers to the length question, so that case
    // goes without them.
    std::string script = "2{RET}" + c.keys + (c.length ? "Show{RET}{F1}{F1}x" : "");
    Ended ended = t.Type(script);
    EXPECT_EQ(t.rig.headless.speaker.Tones(), c.tones);
    if (c.length == 0) {
      EXPECT_EQ(ended, Ended::kScriptExhausted);
      ExpectScreen(
          t.rig, Joined({{3, At(36, "Tape #02")}, {5, At(32, "Starting point: 1:00")}, {7, At(32, "Length of show:")}},
                        TimePromptRows(14)));
      continue;
    }
    ASSERT_EQ(ended, Ended::kReturned);
    // Records keep numbers as two digits, so a start at Slot 1 has to be compared as "01".
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    EXPECT_EQ(t.rig.cat.ShowTable()[1].Text(), two(c.length) + "Show" + std::string(24, ' ') + "102" + two(c.start));
  }
}

TEST_F(CreateEntryTest, AStartAtTheEndClearsTheRowsAndAsksAgainSilently) {
  ASSERT_EQ(Type("2{RET}610"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined({{3, At(36, "Tape #02")}, {5, At(32, "Starting point:")}}, TimePromptRows(14)));
  // The cursor is back at the first column of the answer, just after "Starting point: ".
  EXPECT_EQ(rig.con.Column(), 48);
  EXPECT_EQ(rig.headless.speaker.Tones(), 0);
  EXPECT_EQ(rig.headless.speaker.Beeps(), 1);  // the tape number's
}

TEST_F(CreateEntryTest, BackToBackShowsAreAccepted) {
  struct Case {
    std::string keys;
    int start;
  } cases[] = {
      {"200030", 24},  // starts where Middle ends
      {"030030", 6},   // ends where Middle begins
  };
  for (const auto& c : cases) {
    Desk t;
    ASSERT_EQ(t.Type("3{RET}" + c.keys + "Next{RET}{F1}{F1}x"), Ended::kReturned);
    EXPECT_EQ(ShowCount(t.rig.cat), 2) << c.keys;
    // Slot n is at position n + 1 of the record because of the guard in front, and 0:30 covers six
    // Slots.
    EXPECT_EQ(t.rig.cat.TapeTable()[3].substr(static_cast<std::size_t>(c.start + 1), 6), "XXXXXX");
    // The free count starts at position 76: 74 less the 12 of Middle and the 6 of Next is 56.
    EXPECT_EQ(t.rig.cat.TapeTable()[3].substr(76), "56");
  }
}

TEST_F(CreateEntryTest, AnOverlapIsRefusedAndNothingStored) {
  struct Case {
    std::string keys, start, length;
  } cases[] = {
      {"140030", "1:40", "0:30"}, {"000105", "0:00", "1:05"}, {"155010", "1:55", "0:10"}, {"030200", "0:30", "2:00"}};
  // Middle covers Slots 12 to 23. The cases run over its end (20 to 25), touch its first Slot (0
  // to 12), begin on its last (23 and 24) and enclose it (6 to 29). The x answers the message,
  // after which the command ends.
  for (const auto& [keys, start, length] : cases) {
    SCOPED_TRACE(keys);
    Desk t;
    ASSERT_EQ(t.Type("3{RET}" + keys + "x"), Ended::kReturned);
    ExpectScreen(t.rig, {{3, At(36, "Tape #03")},
                         {5, At(32, "Starting point: " + start)},
                         {7, Centred("Length of show: " + length)},
                         {15, Centred("There is already something recorded")},
                         {16, Centred("in the space you have chosen.")}});
    EXPECT_EQ(ShowCount(t.rig.cat), 1);
    EXPECT_EQ(t.rig.cat.TapeTable()[3], t.before);
    // Desk adds Middle without setting this flag, so a set flag here could come only from the
    // command.
    EXPECT_FALSE(t.rig.cat.ChangedFlag());
    EXPECT_EQ(t.rig.cat.FreeSlotTotal(), 12 * 74 - 12);
  }
}

TEST_F(CreateEntryTest, LeavingBeforeStoringChangesNothing) {
  struct Case {
    std::string script;
    Rows screen;
  } cases[] = {
      {"{^E}", kAskTape},
      {"1{^E}", {{3, At(36, "Tape #:1")}}},
      // Only F1, F3 and F5 count.
      {"1{RET}{F1}{F3}Gone{RET}{F1}{F2}x{RET}{F10}{F5}",
       Entered("01", "From 0:00 to 0:30  (0-300)", "0:30", "Gone", "Movies")},
      {"1{RET}{F1}{F3}Again{RET}{F1}{F3}{^E}", kAskTape},  // started again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Desk t;
    ASSERT_EQ(t.Type(c.script), Ended::kReturned);
    EXPECT_EQ(ShowCount(t.rig.cat), 1);
    EXPECT_EQ(t.rig.cat.TapeTable()[1], core::EmptyTapeRecord(74));
    EXPECT_FALSE(t.rig.cat.ChangedFlag());
    // The one show counted is Middle. Gone had been given the same category, so counting it before
    // the confirmation would make this 2.
    EXPECT_EQ(t.rig.cat.CategoryCount(1), 1);
    ExpectScreen(t.rig, c.screen);
  }
}

TEST_F(CreateEntryTest, TheConfirmationLines) {
  ASSERT_EQ(Type("1{RET}{F1}{F3}Title{RET}{F2}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(Entered("01", "From 0:00 to 0:30  (0-300)", "0:30", "Title", "Series"), kConfirm));
}

TEST_F(CreateEntryTest, TheFullCatalogueIsRefusedBeforeAnyQuestion) {
  rktest::FillShows(rig.cat, core::MaxShows);
  // The single x dismisses the warning and the command returns, without asking for a tape.
  ASSERT_EQ(Type("x"), Ended::kReturned);
  ExpectScreen(rig, rktest::RoomWarningRows(0));
}

TEST_F(CreateEntryTest, NearlyFullWarnsThenGoesOn) {
  rktest::FillShows(rig.cat, core::MaxShows - 4);  // four places left
  ASSERT_EQ(Type(""), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(rktest::RoomWarningRows(4), {{24, rktest::kKeyPrompt}}));
  // This runs the command again from its beginning: x passes the warning, and Ctrl-E then leaves
  // at the tape question.
  ASSERT_EQ(Type("x{^E}"), Ended::kReturned);
  ExpectScreen(rig, kAskTape);
}

TEST(CreateEntry, ColoursOfTheColourScheme) {
  constexpr int kLabel = 2, kInput = 7, kInstruction = 14, kMessage = 7;
  struct Cell {
    int row, column, foreground;
  };
  // Each script breaks off at a question or message, so the colours are read while that stage is
  // still on the screen.
  struct Stage {
    std::string script;
    std::vector<Cell> cells;
  } stages[] = {
      {"1", {{3, 36, kLabel}, {3, 43, kInput}}},
      {"1{RET}1", {{3, 42, kLabel}, {14, 40, kInstruction}, {5, 32, kLabel}, {5, 48, kInput}}},
      {"1{RET}000030Ti", {{5, 28, kLabel}, {7, 40, kLabel}, {9, 33, kInstruction}, {11, 40, kInstruction}}},
      {"1{RET}000030Ti{RET}", {{9, 40, kLabel}, {14, 30, kInstruction}}},
      {"1{RET}000030Ti{RET}{F1}", {{11, 38, kLabel}, {15, 32, kMessage}}},
      {"1{RET}000030Ti{RET}{F1}{F1}", {{14, 30, kMessage}, {16, 30, kMessage}}},
      {"3{RET}100005", {{15, 30, kMessage}}},  // the overlap message
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.script);
    Desk t;
    t.rig.cat.SetColourScheme(1);
    ASSERT_EQ(t.Type(stage.script), Ended::kScriptExhausted);
    EXPECT_EQ(t.rig.headless.screen.Border(), 1);
    EXPECT_EQ(t.rig.headless.screen.AttributeAt(1, 1) / 16, 9);
    for (const auto& cell : stage.cells) {
      // An attribute holds the background in its high four bits and the foreground in the low
      // four: a label is 2 + 16 * 9 = 146.
      EXPECT_EQ(t.rig.headless.screen.AttributeAt(cell.row, cell.column), cell.foreground + 16 * 9)
          << cell.row << "," << cell.column;
    }
  }
}

TEST_F(CreateEntryTest, NoColoursAreSetWithoutTheColourScheme) {
  ASSERT_EQ(Type("1{RET}000030Ti{RET}{F1}{F1}"), Ended::kScriptExhausted);
  for (int row = 1; row <= 24; ++row) {
    // ASSERT ends the test at the first wrong cell, where EXPECT could report up to 1920 of them.
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(rig.headless.screen.AttributeAt(row, column), 0x07);
  }
}

// FindMode: FIND space has put tape 3 and start 0:30 into the pending entry;
// the tape heading and the time instructions are its own, so they are not here.
struct FindDesk : Desk {
  // A start of Slot 6 leaves exactly six free Slots before Middle, so 0:30 fits and 0:35 does not.
  entry::PendingEntry pending = [] {
    entry::PendingEntry p;
    p.tape = 3;
    p.start = 6;
    return p;
  }();
  // Assigned when the command returns. If the script runs out first it keeps its initial value, so
  // it means something only after `kReturned`.
  entry::FindModeEnd end{};
  Ended RunFind(const std::string& script) {
    // Run passes a console and a catalogue, so the lambda supplies the pending entry as the third
    // argument and keeps the result for the test.
    return rig.Run(script, [this](console::Console& con, core::Catalogue& cat) {
      end = entry::CreateEntryInFindMode(con, cat, pending);
    });
  }
};
struct FindModeTest : ::testing::Test, FindDesk {};

const Rows kFoundEntered = {{5, At(28, "From 0:30 to 1:00  (300-600)")},
                            {7, Centred("Length of show: 0:30")},
                            {9, Centred("\"Here\"")},
                            {11, Centred("Movies")}};

TEST_F(FindModeTest, TheConfirmationHasNoF5Line) {
  ASSERT_EQ(RunFind("030Here{RET}{F1}"), Ended::kScriptExhausted);
  ExpectScreen(rig, Joined(kFoundEntered, {{15, Centred("Press F1 to enter,")}, {16, Centred("F3 to re-do,")}}));
}

TEST_F(FindModeTest, StoresAndReturnsWithoutAskingForAnother) {
  // There is no key for a "make another" question: the command returns straight after the
  // confirming F1, and with no keys remaining the F5 was read and passed over.
  ASSERT_EQ(RunFind("030Here{RET}{F1}{F5}{F1}"), Ended::kReturned);  // F5 does nothing here
  EXPECT_EQ(end, entry::FindModeEnd::kStored);
  EXPECT_EQ(rig.headless.keys.Remaining(), 0u);
  ExpectScreen(rig, Joined(kFoundEntered, {{14, Centred("Item successfully entered")}}));
  EXPECT_EQ(rig.cat.ShowTable()[1].Text(), "06Here                        10306");
  EXPECT_EQ(pending.length, 6);
  // Position 7 is Slot 6, so the 18 X are the six Slots of Here followed directly by the twelve of
  // Middle.
  EXPECT_EQ(rig.cat.TapeTable()[3].substr(7, 18), std::string(18, 'X'));
  EXPECT_TRUE(rig.cat.ChangedFlag());
}

TEST_F(FindModeTest, StartsWithTheBellAndTheGivenStart) {
  ASSERT_EQ(RunFind(""), Ended::kScriptExhausted);
  ExpectScreen(rig, {{5, At(32, "Starting point: 0:30")}, {7, At(32, "Length of show:")}});
  EXPECT_EQ(rig.headless.speaker.Beeps(), 1);
}

TEST_F(FindModeTest, AnOverlapEndsWithoutStoring) {
  ASSERT_EQ(RunFind("035x"), Ended::kReturned);
  EXPECT_EQ(end, entry::FindModeEnd::kRefused);
  // 0:35 is 7 Slots, and from Slot 6 it would take the first Slot of Middle. The length is written
  // to the pending entry even though the show is refused.
  EXPECT_EQ(pending.length, 7);
  EXPECT_EQ(ShowCount(rig.cat), 1);
}

TEST_F(FindModeTest, RedoRunsAnOrdinaryEntryAndReportsIt) {
  struct Case {
    std::string ordinary;
    int shows;
  } cases[] = {
      {"{^E}", 1},
      {"5{RET}{F1}{F3}Else{RET}{F1}{F5}", 1},
      {"5{RET}{F1}{F3}Else{RET}{F1}{F1}x", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ordinary);
    FindDesk t;
    // F3 at the confirmation drops Here and starts an entry that asks for its own tape. Whether
    // that one is left at once, given up with F5 or stored on tape 5, the end reported is the
    // same.
    ASSERT_EQ(t.RunFind("030Here{RET}{F1}{F3}" + c.ordinary), Ended::kReturned);
    EXPECT_EQ(t.end, entry::FindModeEnd::kRedone);
    EXPECT_EQ(ShowCount(t.rig.cat), c.shows);
    EXPECT_EQ(t.rig.cat.TapeTable()[3], t.before);  // nothing went into the run FIND space had found
  }
}

}  // namespace
