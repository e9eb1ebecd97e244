// The tape listing, the printed label, the empty-tape list and the room check.
#include "entry/tape_listing.h"

#include <gtest/gtest.h>

#include "core/show_sort.h"
#include "entry/check_room.h"
#include "entry/tape_label.h"
#include "session/ensure_sort_order.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::At;
using rktest::Centred;
using rktest::Ended;
using rktest::Rig;

using rktest::ExpectScreen;
using rktest::TapeShowLine;

// The shows go in out of order and mixed with other tapes, so tape 3 can come out by start only if
// the listing sorts. A slot is 5 minutes and 50 counter units: start 10 with length 19 ends at
// slot 29, shown as 0:50-2:25 and 500-1450. The three shows take 6 + 19 + 14 = 39 of the tape's 74
// slots, which leaves 35, or 2:55.
TEST(ShowTape, SortedFormListsTheTapeInOrderOfStart) {
  Rig rig;
  rig.cat.SetColourScheme(1);
  rktest::AddShow(rig.cat, 5, 0, 10, "Other tape");
  rktest::AddShow(rig.cat, 3, 60, 14, "The last of the tape", 2);  // ends exactly at the end
  rktest::AddShow(rig.cat, 2, 0, 10, "Lower tape");
  rktest::AddShow(rig.cat, 3, 0, 6, "Opening", 4);
  rktest::AddShow(rig.cat, 3, 10, 19, "A title of exactly 28 chars.", 1);
  ASSERT_EQ(rig.Run("", [](console::Console& con,
                           core::Catalogue& cat) { entry::ShowTape(con, cat, 3, entry::ShowTapeForm::kSorted); }),
            Ended::kReturned);
  // The new order outlasts the call, so whatever runs next on this catalogue finds the table
  // sorted by tape.
  EXPECT_EQ(rig.cat.SortState(), core::SortOrder::kByTape);
  ExpectScreen(rig, {{1, Centred("Tape 03")},
                     {3, TapeShowLine("Opening", "0:00-0:30", "0-300", "KEEP")},
                     {4, TapeShowLine("A title of exactly 28 chars.", "0:50-2:25", "500-1450", "MOV")},
                     {5, TapeShowLine("The last of the tape", "5:00-6:10", "3000-3700", "SER")},
                     {8, Centred("Total empty space- 2:55")}});
  // Show lines and the total in foreground 7; the heading keeps the colour in force.
  EXPECT_EQ(rig.headless.screen.AttributeAt(3, 2) & 15, 7);
  // Masking with 15 keeps the foreground half of the attribute, so the background cannot affect
  // the comparison.
  EXPECT_EQ(rig.headless.screen.AttributeAt(8, 40) & 15, 7);
}

TEST(ShowTape, InPlaceListsBelowTheCallersTextWithoutSorting) {
  Rig rig;
  rktest::AddShow(rig.cat, 7, 37, 37, "End piece");
  // The in-place form gets a table that is already in tape order. The show fills slots 37 to 74,
  // so the recorded half and the empty half are both 37 slots, or 185 minutes: 3:05.
  rig.cat.SortShowTable(core::SortOrder::kByTape);
  rig.con.Print("report line");
  rig.con.Locate(3, 1);
  entry::ShowTape(rig.con, rig.cat, 7, entry::ShowTapeForm::kInPlace);
  ExpectScreen(rig, {{1, "report line"},
                     {3, Centred("Tape 07")},
                     {5, TapeShowLine("End piece", "3:05-6:10", "1850-3700", "MOV")},
                     {8, Centred("Total empty space- 3:05")}});
}

TEST(ShowTape, AnEmptyTapeIsOneLine) {
  for (auto form : {entry::ShowTapeForm::kSorted, entry::ShowTapeForm::kInPlace}) {
    Rig rig;
    rig.cat.SortShowTable(core::SortOrder::kByTape);
    rig.con.Print("kept");
    rig.con.Locate(4, 1);
    entry::ShowTape(rig.con, rig.cat, 7, form);
    // The sorted form takes the screen over from row 1, where its message replaces "kept". The
    // in-place form starts at the caller's row 4 and leaves row 1 alone. Both end with the cursor
    // on the row below the message.
    if (form == entry::ShowTapeForm::kSorted) {
      ExpectScreen(rig, {{1, Centred("Tape 07 is empty!")}});
      EXPECT_EQ(rig.con.Row(), 2);
    } else {
      ExpectScreen(rig, {{1, "kept"}, {4, Centred("Tape 07 is empty!")}});
      EXPECT_EQ(rig.con.Row(), 5);
    }
  }
}

TEST(PrintTapeLabel, SixLinesPerLabel) {
  // Tape 4 gets `shows` shows named "Title A with a long name xyz" (28 characters), B, C...
  auto title = [](int i) { return std::string("Title ") + static_cast<char>('A' + i) + " with a long name xyz"; };
  auto cut = [&](int i, std::size_t n) { return title(i).substr(0, n); };
  const std::string head = std::string(19, ' ') + "TAPE 04";
  // A paired line is 21 + 3 + 21 = 45 characters, so each 28-character title loses its last seven.
  auto pair = [&](int i) { return cut(i, 21) + "   " + cut(i + 1, 21); };
  struct Case {
    int shows;
    // Up to three shows get a full line each; from four on they go two to a line. A label with
    // shows is the heading plus five lines, padded with empty ones, while a tape without shows
    // prints nothing. With seven shows the sixth title shrinks to 19 characters to make room for "
    // etc.", and the seventh is not named.
    std::vector<std::string> lines;
  } cases[] = {
      {0, {}},
      {1, {head, title(0), "", "", "", ""}},
      {3, {head, title(0), title(1), title(2), "", ""}},
      {4, {head, pair(0), pair(2), "", "", ""}},
      {5, {head, pair(0), pair(2), cut(4, 21) + " ", "", ""}},
      {6, {head, pair(0), pair(2), pair(4), "", ""}},
      {7, {head, pair(0), pair(2), cut(4, 21) + " " + cut(5, 19) + " etc.", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    Rig rig;
    rktest::AddShow(rig.cat, 5, 0, 1, "Next tape");
    // Last start first, with tapes 5 and 3 added around them: the titles match only if the table
    // is sorted and the label takes tape 4 alone.
    for (int i = c.shows - 1; i >= 0; --i) rktest::AddShow(rig.cat, 4, i, 1, title(i));
    rktest::AddShow(rig.cat, 3, 0, 1, "Previous tape");
    session::EnsureSortOrder(rig.con, rig.cat, core::SortOrder::kByTape);
    entry::PrintTapeLabel(rig.con, rig.cat, 4);
    std::string want;
    for (const auto& line : c.lines) want += line + "\r\n";
    // The whole byte stream is compared, so a stray control code or a missing line end fails too.
    EXPECT_EQ(rig.headless.printer.bytes, want);
  }
}

TEST(PrintTapeLabel, TheCutTitleStartsAtColumnTwentyThree) {
  Rig rig;
  for (int i = 0; i < 8; ++i) rktest::AddShow(rig.cat, 1, i, 1, std::string(28, static_cast<char>('a' + i)));
  session::EnsureSortOrder(rig.con, rig.cat, core::SortOrder::kByTape);
  entry::PrintTapeLabel(rig.con, rig.cat, 1);
  const std::string& bytes = rig.headless.printer.bytes;
  std::size_t line4 = 0;
  for (int i = 0; i < 3; ++i) line4 = bytes.find("\r\n", line4) + 2;
  // 21 + 1 + 19 + 5 + 2 = 48 bytes, line end included. The fifth title fills columns 1 to 21, and
  // one blank puts the sixth at column 23.
  EXPECT_EQ(bytes.substr(line4, 48), std::string(21, 'e') + " " + std::string(19, 'f') + " etc.\r\n");
  // Titles seven and eight are covered by "etc." and leave no letter behind.
  EXPECT_EQ(bytes.find('g'), std::string::npos);
}

TEST(ListEmptyTapes, ListsTheEmptyTapesInUse) {
  Rig rig;
  for (int t = 1; t <= 12; ++t) {
    if (t != 3 && t != 7 && t != 12) rktest::AddShow(rig.cat, t, 0, 1, "Show");
  }
  rig.con.Locate(8, 1);
  ASSERT_EQ(rig.Run("x", [](console::Console& con, core::Catalogue& cat) { entry::ListEmptyTapes(con, cat); }),
            Ended::kReturned);
  ExpectScreen(rig, {{8, Centred("The following tapes are empty:")}, {11, Centred("3 7 12 ")}});
  // The exact column is pinned here: 35 blanks and then the seven characters of the list, whose
  // trailing blank counts in the centring.
  EXPECT_EQ(rig.headless.screen.RowText(11).substr(0, 42), std::string(35, ' ') + "3 7 12 ");
  EXPECT_EQ(rig.headless.keys.KeysRead(), 1u);
}

TEST(ListEmptyTapes, SaysSoWhenThereAreNone) {
  Rig rig;
  rig.cat.SetTapesInUse(2);
  rktest::AddShow(rig.cat, 1, 0, 1, "Show");
  // A show that starts at slot 5 still makes its tape used, although the tape's first slots are
  // free.
  rktest::AddShow(rig.cat, 2, 5, 1, "Show");
  rig.con.Locate(6, 1);
  rig.Run("x", [](console::Console& con, core::Catalogue& cat) { entry::ListEmptyTapes(con, cat); });
  ExpectScreen(rig, {{6, Centred("There are no empty tapes.")}});
}

TEST(CheckRoom, WarnsBelowFivePlaces) {
  struct Case {
    int shows;
    int room;
    // The table holds 300 shows, so room is 300 less the shows filed. Five places left is still
    // quiet and four is the first count that warns.
    bool warns;
  } cases[] = {
      {0, 300, false}, {295, 5, false}, {296, 4, true}, {299, 1, true}, {300, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    Rig rig;
    rktest::FillShows(rig.cat, c.shows);
    rig.con.Print("menu");
    int room = -1;
    Ended ended = rig.Run("x", [&](console::Console& con, core::Catalogue& cat) { room = entry::CheckRoom(con, cat); });
    ASSERT_EQ(ended, Ended::kReturned);
    EXPECT_EQ(room, c.room);
    if (!c.warns) {
      ExpectScreen(rig, {{1, "menu"}});
      // The unread "x" proves that no key was waited for; in the warning case the same key is used
      // up.
      EXPECT_EQ(rig.headless.keys.Remaining(), 1u);
    } else {
      ExpectScreen(rig, rktest::RoomWarningRows(c.room));  // the key prompt went with the key
      EXPECT_EQ(rig.headless.keys.Remaining(), 0u);
    }
  }
}

}  // namespace
