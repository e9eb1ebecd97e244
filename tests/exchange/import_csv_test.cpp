// REELKP --import-csv: the export's own file back into an empty catalogue,
// rows without tape and start where FIND space records them, and every bad
// row refused with its line while nothing is written.
#include "exchange/import_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/reelkp.h"
#include "core/data_files.h"
#include "core/invariants.h"
#include "core/new_catalogue.h"
#include "core/time_text.h"
#include "entry/find_space.h"
#include "entry/time_entry.h"
#include "exchange/csv_export.h"
#include "exchange/import_report.h"
#include "platform/system/folder_lock.h"
#include "session/load_catalogue.h"
#include "session/new_catalogue_files.h"
#include "session/save_history.h"
#include "tests/support/rig.h"
#include "tools/demo_catalogue.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "Title,Category,Tape,Start,End,Length,Start counter,End counter,Keeper\r\n";

// Takes the catalogue by value, so the sort works on a copy and the caller's show order stays as
// it was. Two catalogues that hold the same shows in a different table order give the same text
// after it, and one string comparison then covers everything VAR.DAT records.
std::string Sorted(core::Catalogue cat) {
  cat.SortShowTable(core::SortOrder::kByTape);
  return core::VarDatText(cat);
}

// Reads the tape and the start without asking whether they are set, so the row must already have
// its place. The tests pass rows of report.added only, after a check that the import went through.
std::string PlaceText(const exchange::ImportRow& row) { return exchange::PlaceText(*row.tape, *row.start, row.length); }

// Joins the problems into one text, in the order the report holds them, as "4: reason" and a line
// break. One comparison thus checks line, wording, order and number together, and a report without
// problems gives an empty string.
std::string Problems(const exchange::ImportReport& report) {
  std::string text;
  for (const auto& p : report.problems) text += std::to_string(p.line) + ": " + p.reason + "\n";
  return text;
}

TEST(ImportShows, TheExportOfTheDemoIntoAnEmptyCatalogueGivesTheSameVarDatAfterASort) {
  // The demo and the empty catalogue below get the same date. VarDatText covers more than the
  // shows, so two different dates could spoil the comparison at the end.
  const core::Catalogue demo = tools::DemoCatalogue("07/04/86");
  std::ostringstream csv;
  exchange::ExportCsv(demo, csv);
  // Twelve tapes of 74 Slots. At five minutes a Slot that is 370 minutes, the tape length of 6:10
  // that messages further down give.
  core::Catalogue cat = core::EmptyCatalogue(12, 74, "07/04/86");
  exchange::ImportReport report = exchange::ImportShows(cat, csv.str());
  ASSERT_TRUE(report.ok()) << Problems(report);
  EXPECT_EQ(report.added.size(), 38u);
  // A line is listed here when the import had to choose the place. The exported rows bring their
  // own tape and start, so none may turn up.
  EXPECT_TRUE(report.placed_lines.empty());
  EXPECT_TRUE(report.columns.unused.empty());
  // given_title and given_length keep the file's own text where the import changed it and are
  // empty otherwise. Joining the two checks both at once; the row's line is printed if either is
  // filled.
  for (const exchange::ImportRow& row : report.added) EXPECT_EQ(row.given_title + row.given_length, "") << row.line;
  // Both sides are sorted, since only the content has to agree and not the order in which the
  // shows entered the table.
  EXPECT_EQ(Sorted(cat), Sorted(demo));
  EXPECT_TRUE(core::CheckInvariants(cat).empty());
  // The import itself must mark the catalogue as changed, and nothing else in this test touches it
  // after it is made.
  EXPECT_TRUE(cat.ChangedFlag());
}

TEST(ImportCsv, TheCommandAddsToTheCatalogueOfTheFolderKeepingThePairItReplaces) {
  rktest::TempFolder folder;
  ASSERT_EQ(session::NewCatalogue(folder.path(), 12, 74), "");
  // The text of the catalogue before the import, kept to be compared with the pair that the
  // history holds afterwards.
  const std::string empty = rktest::ReadFile(folder / "VAR.DAT");
  std::ostringstream csv;
  exchange::ExportCsv(tools::DemoCatalogue("07/04/86"), csv);
  rktest::WriteFile(folder / "shows.csv", csv.str());
  std::istringstream none;
  std::ostringstream out, err;
  // The save is dated today; reading the clock on both sides keeps the check
  // true when midnight falls during the import.
  const std::string day_before = session::TodaysDate();
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "shows.csv").string(), {}, none, out, err), 0) << err.str();
  const std::string day_after = session::TodaysDate();
  EXPECT_EQ(out.str(), "Added 38 shows to the catalogue in " + folder.path().string() +
                           ".\n"
                           "Columns read: Title, Category, Tape, Start, End, Length, Keeper\n");
  core::Catalogue cat;
  // Loads the catalogue back from the folder, so the checks that follow look at what was written
  // to the files and not at anything the import held in memory.
  ASSERT_TRUE(session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat).ok());  // REELKP --check
  EXPECT_EQ(cat.ShowCount(), 38);
  EXPECT_THAT(cat.CurrentDate(), testing::AnyOf(day_before, day_after));
  std::ostringstream again;
  exchange::ExportCsv(cat, again);
  // The second export is compared byte for byte with the file that was imported, so a field lost
  // or altered on the way in, in the save or in the load would show.
  EXPECT_EQ(again.str(), csv.str());
  // One import makes one history entry, and it holds the replaced files: the VAR.DAT of the still
  // empty catalogue, not the one with 38 shows.
  ASSERT_EQ(session::ListHistory(folder.path()).size(), 1u);
  EXPECT_EQ(rktest::ReadFile(session::ListHistory(folder.path())[0].File(core::kVarFile)), empty);

  // From the standard input, with a list of one's own: placed, the title changed, a column passed over.
  std::istringstream in("title;LENGTH;category;Notes\r\nCaf\xC3\xA9 \"Noir\";95;Films;seen twice\r\n");
  // Only the output is emptied between the two runs. The error text is left alone, so the later
  // check that it is empty speaks for both imports.
  out.str("");
  EXPECT_EQ(exchange::ImportCsv(folder.path(), "-", {}, in, out, err), 0) << err.str();
  // The columns read are listed in a fixed order of fields, not in that of the file, which has the
  // length ahead of the category. The show takes 4:30 to 6:05 of a space that runs to the tape's
  // end at 6:10, which leaves one Slot.
  EXPECT_EQ(out.str(), "Added 1 show to the catalogue in " + folder.path().string() +
                           ".\n"
                           "Columns read: Title, Category, Length\n"
                           "Columns not used: \"Notes\"\n"
                           "Titles changed:\n"
                           "line 2: \"Caf\xC3\xA9 \"Noir\"\" is now \"Cafe 'Noir'\" (characters a title cannot hold)\n"
                           "Placed where FIND space puts a show of their length:\n"
                           "line 2: \"Cafe 'Noir'\" on tape 4 at 4:30-6:05\n");  // the closest fit, 1:40
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat).ok());
  EXPECT_EQ(cat.ShowCount(), 39);
}

// A file of no shows changes nothing: the files stay as they are (not even
// the date of the last update moves) and the history takes no place.
TEST(ImportCsv, AFileOfNoShowsWritesNothingAndKeepsNoPair) {
  rktest::TempFolder folder;
  core::Catalogue cat = rktest::EmptyCatalogue(6, 40);
  // A date long past. If the import saved after all, the date of the day would replace it and the
  // comparison of VAR.DAT would fail.
  cat.SetCurrentDate("01/02/80");
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  const std::string var = rktest::ReadFile(folder / "VAR.DAT");
  // A header alone, and a header followed by a blank line. The blank line is not a row, so both
  // count as a file without shows, which is a success with status 0 and not an error.
  for (const char* csv : {"Title,Length,Category\r\n", "Title,Length,Category\r\n\r\n"}) {
    std::istringstream in(csv);
    std::ostringstream out, err;
    EXPECT_EQ(exchange::ImportCsv(folder.path(), "-", {}, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "The file holds no show to add to the catalogue in " + folder.path().string() +
                             "; nothing was written.\n"
                             "Columns read: Title, Category, Length\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), var);
    // The folder had no HISTORY to begin with, so its absence shows that no pair was put aside for
    // a save that did not take place.
    EXPECT_FALSE(fs::exists(folder / "HISTORY"));
  }
}

// Tapes of 40 Slots with free runs of many sizes between the shows, none empty.
core::Catalogue Fragmented() {
  core::Catalogue cat = rktest::EmptyCatalogue(6, 40);
  // Start and length are in Slots. The show {1, 10, 12} covers Slots 10 to 21 of tape 1 and the
  // next begins at 25, so Slots 22 to 24 are free: the run of 3. A change to one number moves the
  // runs on both sides of the show.
  struct Show {
    int tape, start, length;
  } shows[] = {
      {1, 0, 6},  {1, 10, 12}, {1, 25, 15},  // runs of 4 and 3
      {2, 5, 10}, {2, 21, 19},               // 5 at the beginning, 6
      {3, 0, 20}, {3, 24, 8},  {3, 36, 4},   // 4, 4
      {4, 7, 33},                            // 7 at the beginning
      {5, 0, 12}, {5, 20, 10},               // 8, 10 at the end
      {6, 0, 3},  {6, 5, 30},                // 2, 5 at the end
  };
  int n = 0;
  // The number in the title grows with each show, so no two old shows are alike and a mix-up
  // between them would show in the VAR.DAT text.
  for (const Show& s : shows) rktest::AddShow(cat, s.tape, s.start, s.length, "Old show " + std::to_string(++n));
  return cat;
}

TEST(ImportShows, RowsWithoutTapeAndStartGoWhereFindSpaceRecordsThemInFileOrder) {
  // Lengths in Slots, chosen against the runs of Fragmented. The eleven shows need 50 Slots of the
  // 58 that are free, so space gets scarce and a different choice for an early row changes what is
  // left for the later ones.
  struct Row {
    int length;
    int category;
  } rows[] = {
      {4, 1}, {4, 2}, {5, 3}, {3, 1}, {9, 4}, {1, 2}, {7, 1}, {4, 3}, {6, 2}, {2, 1}, {5, 1},
  };
  std::string csv = "Title,Length,Category\r\n";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // The length goes into the file as clock text, so 4 Slots are written as 0:20, and the
    // category as its bare number.
    csv += "New show " + std::to_string(i + 1) + "," + core::ClockText(rows[i].length) + "," +
           std::to_string(rows[i].category) + "\r\n";
  }
  core::Catalogue imported = Fragmented();
  exchange::ImportReport report = exchange::ImportShows(imported, csv);
  ASSERT_TRUE(report.ok()) << Problems(report);
  // None of the rows gives a tape or a start, so each of them must be reported as placed.
  EXPECT_EQ(report.placed_lines.size(), std::size(rows));

  // The same shows recorded one after another by FIND space's "make an entry here".
  rktest::Rig rig;
  // The same starting point as for the import, built anew. The loop then adds to this one
  // catalogue, so each search sees the shows recorded before it, just as a later row of the file
  // must.
  rig.cat = Fragmented();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string time = core::ClockText(rows[i].length);
    // The keys carry the digits without the colon, so 0:20 is typed as 020.
    time.erase(time.find(':'), 1);
    // The time is typed twice, with F1 between, then the title. The category is chosen by its
    // function key, so category 3 becomes {F3}. The titles must match those built for the file
    // above, or the final comparison fails.
    std::string keys = time + "{F1}" + time + "New show " + std::to_string(i + 1) + "{RET}{F" +
                       std::to_string(rows[i].category) + "}{F1}x";
    // Stops at the first show that does not go in. The later searches depend on the earlier
    // entries, so carrying on would only give misleading differences.
    ASSERT_EQ(rig.Run(keys, entry::FindSpace), rktest::Ended::kReturned) << "row " << i + 1 << "\n" << rig.Screen();
  }
  EXPECT_EQ(rig.cat.ShowCount(), imported.ShowCount());
  // The text holds tape, start, title and category of the shows, so this compares each chosen
  // place and not just the number of shows.
  EXPECT_EQ(Sorted(imported), Sorted(rig.cat));
}

TEST(ImportShows, RowsWithAPlaceGoFirstAndThePlacedOnesFillAroundThem) {
  core::Catalogue cat = rktest::EmptyCatalogue(2, 12);
  // Placed first, the first row would take the start of tape 1, the second's place.
  exchange::ImportReport report = exchange::ImportShows(cat,
                                                        "Title,Tape,Start,Length,Category\r\n"
                                                        "Anywhere,,,0:30,1\r\n"
                                                        "Here,1,0:00,0:30,1\r\n");
  ASSERT_TRUE(report.ok()) << Problems(report);
  // The table has this show first although the file lists it second. Only the first four
  // characters are compared, so what follows them in the stored title does not matter.
  EXPECT_EQ(cat.ShowTable()[0].Title().substr(0, 4), "Here");
  EXPECT_EQ(cat.ShowTable()[1].Tape(), 1);
  // 0:30 is 6 Slots. The fixed show covers Slots 0 to 5 of tape 1, so the one without a place
  // follows at Slot 6 and fills the tape of 12 to its end.
  EXPECT_EQ(cat.ShowTable()[1].Start(), 6);
}

// A catalogue with one show, against which single rows are refused.
core::Catalogue OneShow() {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  // The show covers Slots 0 to 11 of tape 1, 0:00 to 1:00, and leaves 62 Slots in one piece, which
  // is 5:10. Several expected messages name these times, so another start or length here changes
  // them.
  rktest::AddShow(cat, 1, 0, 12, "Alien", 1);
  return cat;
}

// The refusals cover categories, tapes, times, the end of the tape, contradictions between start,
// end and length, overlaps, titles, the Keeper column and the number of fields. Each row has
// exactly one thing wrong, because the loop below asks for exactly one problem.
TEST(ImportShows, EachBadRowIsRefusedWithItsLineAndReasonAndNothingIsAdded) {
  // Some limits in numbers: "95 min" would do, but beside hours the minutes stop at 59, so "1 h 62
  // min" is refused, as are 60 seconds in "1:02:60". 99999999 hours are 5,999,999,940 minutes,
  // more than a 32-bit int holds, and 2147483645 lies two below its largest value, so both must be
  // caught before any sum is made with them.
  struct Case {
    // One line of the file in the column order of kHeader, without its line break. Empty fields
    // keep their commas; leaving one out shifts the rest and ends in a different refusal.
    std::string row;
    // The full message, compared character for character. Control codes from the file appear in
    // caret form, so the byte 1B becomes ^[ and 07 becomes ^G, while U+009B and a byte that is not
    // UTF-8 become a question mark.
    std::string reason;
  } cases[] = {
      {"Heat,Westerns,2,0:00,1:00,1:00,,,no",
       "there is no category \"Westerns\"; the four are 1 \"Movies\", 2 \"Series\", 3 \"Music\" and 4 \"Keepers\" "
       "(REELKP --category N NAME renames one)"},
      {"Heat,5,2,0:00,1:00,1:00,,,no",
       "there is no category \"5\"; the four are 1 \"Movies\", 2 \"Series\", 3 \"Music\" and 4 \"Keepers\" (REELKP "
       "--category N NAME renames one)"},
      {"Heat,,2,0:00,1:00,1:00,,,",
       "the row has no category (a number 1 to 4, a name, or yes in the Keeper column; "
       "--default-category N gives every such row category N)"},
      {"Heat,1,13,0:00,1:00,1:00,,,no", "tape 13 is not in use (tapes 1 to 12 are; ADD/SUBTRACT tapes adds more)"},
      {"Heat,1,0,0:00,1:00,1:00,,,no", "tape 0 is not in use (tapes 1 to 12 are; ADD/SUBTRACT tapes adds more)"},
      {"Heat,1,two,0:00,1:00,1:00,,,no", "the tape \"two\" is not a tape number"},
      {"Heat,1,2,0:33,,1:00,,,no", "the start \"0:33\" is not on the five-minute grid of the tapes"},
      {"Heat,1,2,0:30,,1 h 62 min,,,no",
       "the length \"1 h 62 min\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, "
       "or H:MM:SS)"},
      {"Heat,1,2,0:30,,1:02:60,,,no",
       "the length \"1:02:60\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      {"Heat,1,2,0:30,,95 furlongs,,,no",
       "the length \"95 furlongs\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, "
       "or H:MM:SS)"},
      {"Heat,1,2,0:30,,min 95,,,no",
       "the length \"min 95\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      {"Heat,1,2,0:30,,95 min 2 h,,,no",
       "the length \"95 min 2 h\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, "
       "or H:MM:SS)"},
      {"Heat,1,2,half past,,1:00,,,no",
       "the start \"half past\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      // A sign is no part of a time or a tape number: "-0:30" is not half an hour in.
      {"Heat,1,2,-0:30,,1:00,,,no",
       "the start \"-0:30\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      {"Heat,1,2,-0,,1:00,,,no",
       "the start \"-0\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      {"Heat,1,2,0:00,,-0:30,,,no",
       "the length \"-0:30\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or "
       "H:MM:SS)"},
      {"Heat,1,-0,0:00,1:00,1:00,,,no", "the tape \"-0\" is not a tape number"},
      {"Heat,1,,,,99999999:00,,,no", "the length \"99999999:00\" is far longer than any tape"},
      {"Heat,1,2,2147483645,,0:30,,,no", "the start \"2147483645\" is far longer than any tape"},
      {"Heat,1,2,6:10,,0:05,,,no", "the show runs from 6:10 to 6:15, past the end of the tape at 6:10"},
      {"Heat,1,2,5:00,,2:00,,,no", "the show runs from 5:00 to 7:00, past the end of the tape at 6:10"},
      {"Heat,1,,,,7:00,,,no", "the length 7:00 is longer than a tape (6:10)"},
      {"Heat,1,2,0:00,,0:00,,,no", "the show has no length"},
      {"Heat,1,2,1:00,0:30,,,,no", "the end 0:30 is not after the start 1:00"},
      {"Heat,1,2,1:00,1:00,,,,no", "the end 1:00 is not after the start 1:00"},
      {"Heat,1,2,1:00,2:30,1:00,,,no", "the end 2:30 is not the start 1:00 plus the length 1:00"},
      {"Heat,1,,0:00,,1:00,,,no",
       "the row gives a start but no tape; give the tape too, or neither (then the show is placed where FIND space "
       "would put it)"},
      {"Heat,1,2,,1:00,1:00,,,no", "the row gives an end but no start"},
      // Tape 1 holds Alien from 0:00 to 1:00: its largest space is what is left.
      {"Heat,1,1,,,5:15,,,no", "no free stretch of 5:15 or more is left on tape 1 (its largest is 5:10)"},
      {"Heat,1,1,0:55,,0:30,,,no", "the show on tape 1 at 0:55-1:25 overlaps \"Alien\" on tape 1 at 0:00-1:00"},
      {"   ,1,,,,1:00,,,no", "the row has no title"},
      {"\xD0\x96ivago,1,,,,1:00,,,no",
       "the title \"\xD0\x96ivago\" cannot be taken: it holds '\xD0\x96' (U+0416), which a title cannot hold"},
      {",1,,,,1:00,,,no", "the row has no title"},
      // What the file holds reaches the terminal only as text: no control code
      // of it is sent raw (an Escape would start a terminal command).
      {"Bad\x1B]0;owned\x07 title,1,,,,1:00,,,no",
       "the title \"Bad^[]0;owned^G title\" cannot be taken: it holds '' (U+001B), which a title cannot hold"},
      {"Heat,\x1B[2J,,,,1:00,,,no",
       "there is no category \"^[[2J\"; the four are 1 \"Movies\", 2 \"Series\", 3 \"Music\" and 4 \"Keepers\" (REELKP "
       "--category N NAME renames one)"},
      {"Heat\xC2\x9B,1,,,,1:00,,,no",
       "the title \"Heat?\" cannot be taken: it holds '' (U+009B), which a title cannot hold"},
      {"Heat\xFF,1,,,,1:00,,,no", "the title \"Heat?\" cannot be taken: it is not UTF-8 text (save the file as UTF-8)"},
      {"Heat,1,,,,,,,no", "the row has no length (a Length, or a Start and an End)"},
      {"Heat,1,,,,1:00,,,maybe", "the Keeper column takes yes or no, not \"maybe\""},
      {"Heat,Movies,,,,1:00,,,yes",
       "the Keeper column says yes, but category \"Movies\" is not the keepers' category 4"},
      {"Heat,4,,,,1:00,,,no", "the Keeper column says no, but category \"4\" is the keepers' category 4"},
      {"Heat,1,,,,1:00,,,no,extra", "the row has 10 fields, the header 9"},
  };
  for (const Case& c : cases) {
    // Each case gets a catalogue of its own, so one row that slips through cannot cause overlaps
    // in the cases after it.
    core::Catalogue cat = OneShow();
    const std::string before = core::VarDatText(cat);
    // A good row around the bad one: all or nothing.
    exchange::ImportReport report =
        exchange::ImportShows(cat, kHeader + "Good,1,3,0:00,1:00,1:00,,,no\r\n" + c.row + "\r\n");
    // Exactly one problem also means that the good row in front drew no complaint. This must be an
    // ASSERT, since the next lines read the first problem.
    ASSERT_EQ(report.problems.size(), 1u) << c.row << "\n" << Problems(report);
    EXPECT_EQ(report.problems[0].line, 3) << c.row;
    EXPECT_EQ(report.problems[0].reason, c.reason) << c.row;
    // The comparison of the whole text also catches the good row: it must not stay behind when the
    // row after it is refused.
    EXPECT_EQ(core::VarDatText(cat), before) << c.row;
    EXPECT_EQ(cat.ShowCount(), 1);
  }
  // Empty fields after the header's last column, as a spreadsheet leaves them, hold nothing to refuse.
  core::Catalogue cat = OneShow();
  // The row has twelve fields against nine in the header, the last three being empty, a blank and
  // an empty pair of quotes. The case with "extra" above is refused because its tenth field holds
  // something.
  EXPECT_EQ(Problems(exchange::ImportShows(cat, kHeader + "Heat,1,,,,1:00,,,no,, ,\"\"\r\n")), "");
  EXPECT_EQ(cat.ShowCount(), 2);
}

// The export names each show's category; the import takes the name back, so a
// name that is a number or that two categories share must not change a show's
// category on the way.
TEST(ImportShows, ACategoryIsTakenBackByItsNameEvenANumberAndAnAmbiguousOneIsRefused) {
  core::Catalogue cat = OneShow();
  // A name made of digits. Read as a number it would be no category at all, since those run from 1
  // to 4, so the name has to be recognised.
  ASSERT_TRUE(cat.SetCategoryName(2, "1984"));
  ASSERT_TRUE(cat.SetCategoryTag(3, "Music"));  // a tag that is its own name: one category all the same
  rktest::AddShow(cat, 2, 0, 6, "Big Brother", 2);
  rktest::AddShow(cat, 3, 0, 6, "Chorus", 3);
  // The file carries category names and not numbers, so the receiving catalogue needs the same
  // names before the import. With the usual ones, the row of category "1984" would find no match.
  core::Catalogue copy = rktest::EmptyCatalogue(12, 74);
  ASSERT_TRUE(copy.SetCategoryName(2, "1984"));
  ASSERT_TRUE(copy.SetCategoryTag(3, "Music"));
  std::ostringstream exported;
  exchange::ExportCsv(cat, exported);
  exchange::ImportReport report = exchange::ImportShows(copy, exported.str());
  ASSERT_TRUE(report.ok()) << Problems(report);
  EXPECT_EQ(Sorted(copy), Sorted(cat));

  // Upper and lower case count as the same, so "Movies" now fits categories 1 and 3. The 1984 of
  // the next line fits category 2 by name and category 4 by tag. Neither may be settled by taking
  // the first match.
  ASSERT_TRUE(cat.SetCategoryName(3, "movies"));  // the name of category 1, in other letters
  ASSERT_TRUE(cat.SetCategoryTag(4, "1984"));     // the name of category 2
  EXPECT_EQ(Problems(exchange::ImportShows(cat, "Title,Length,Category\r\nHeat,1:00,Movies\r\nStar,1:00,1984\r\n")),
            "2: the category \"Movies\" could be category 1 or 3 (their names or tags are alike); give its number\n"
            "3: the category \"1984\" could be category 2 or 4 (their names or tags are alike); give its number\n");

  // In any case, the accented capitals too (U+00DC for U+00FC), but the multiplication sign is no capital of the
  // division sign.
  ASSERT_TRUE(cat.SetCategoryName(3, "F\x81r Kinder"));  // in the PC's code page
  EXPECT_EQ(exchange::CategoriesNamed(cat, "F\xC3\x9CR KINDER"), std::vector<int>{3});
  EXPECT_EQ(exchange::CategoriesNamed(cat, "f\xC3\xBCr kinder"), std::vector<int>{3});
  // Byte F6 is the division sign in code page 437. The literal is split because B is a hexadecimal
  // digit: written in one piece, the escape would take it in as well.
  ASSERT_TRUE(cat.SetCategoryTag(3,
                                 "A\xF6"
                                 "B"));
  EXPECT_EQ(exchange::CategoriesNamed(cat,
                                      "a\xC3\xB7"
                                      "b"),
            std::vector<int>{3});
  // The multiplication sign is U+00D7 and the division sign U+00F7, 20 hex apart, the same
  // distance as between U+00DC and U+00FC. Folding case by that distance alone would wrongly match
  // them, so the expected list is empty.
  EXPECT_EQ(exchange::CategoriesNamed(cat,
                                      "a\xC3\x97"
                                      "b"),
            std::vector<int>{});
}

TEST(ImportShows, OverlapsWithEarlierRowsAndTooManyShowsAreReportedTogether) {
  core::Catalogue cat = OneShow();
  exchange::ImportReport report = exchange::ImportShows(cat,
                                                        "Title,Tape,Start,Length,Category\r\n"
                                                        "First,2,1:00,1:00,1\r\n"
                                                        "\r\n"
                                                        "Second,2,1:30,1:00,1\r\n"
                                                        "No room,,,6:10,1\r\n"
                                                        "Keeper by the column,,,0:30,\r\n");
  EXPECT_EQ(Problems(report),
            "4: the show on tape 2 at 1:30-2:30 overlaps the show of line 2\n"
            "6: the row has no category (a number 1 to 4, a name, or yes in the Keeper column; "
            "--default-category N gives every such row category N)\n");

  core::Catalogue full = rktest::EmptyCatalogue(90, 99);
  // Four shows to a tape, at Slots 0, 20, 40 and 60 with 10 Slots each. The last one, number 298,
  // lands on tape 1 + 298 / 4 = 75 of 90, so plenty of space is left and only the limit on the
  // number of shows can stop the import.
  for (int i = 0; i < 299; ++i) rktest::AddShow(full, 1 + i / 4, (i % 4) * 20, 10, "Show " + std::to_string(i));
  report = exchange::ImportShows(
      full, "Title,Length,Category\r\nOne more,0:30,1\r\nAnd another,0:30,1\r\nAnd a third,0:30,1\r\n");
  EXPECT_EQ(Problems(report),
            "3: with this row and the 1 after it the catalogue would hold more than 300 shows (it holds 299)\n");
  EXPECT_EQ(full.ShowCount(), 299);
  // Exactly 300 shows must still go in, which pins the limit from the other side.
  report = exchange::ImportShows(full, "Title,Length,Category\r\nOne more,0:30,1\r\n");
  EXPECT_TRUE(report.ok()) << Problems(report);
  EXPECT_EQ(full.ShowCount(), 300);
}

TEST(ImportShows, AHeaderThatWillNotDoAndTextThatIsNotCsvAreRefused) {
  struct Case {
    std::string csv;
    std::string problems;
  } cases[] = {
      {"Original Title,Length,Category\r\nHeat,1:00,1\r\n",
       "1: the header names no Title column (nor Name); --column title=HEADER names another\n"},
      {"Title,Category\r\nHeat,1\r\n",
       "1: the header names no Length column (nor Running Time, Runtime, Duration and the like, nor Start and End); "
       "--column length=HEADER names another\n"},
      {"Title,Length\r\nHeat,1:00\r\n",
       "1: the header names no Category column (nor Keeper); --default-category N puts every show into category N\n"},
      {"Title,Title,Length,Category\r\n", "1: the column \"Title\" is named twice\n"},
      {"TITLE,Length,Category,title\r\n", "1: the column \"title\" is named twice\n"},
      {"Title,Name,Length,Category\r\n",
       "1: the columns \"Title\" and \"Name\" both give the title; choose one with --column title=\"Name\" (or the "
       "other)\n"},
      {"Title,Running Time,Duration,Category\r\n",
       "1: the columns \"Running Time\" and \"Duration\" both give the length; choose one with --column "
       "length=\"Duration\" (or the other)\n"},
      {"Title,Length,Category\r\n\"Heat,1:00,1\r\n", "2: a quoted field opened on this line is never closed\n"},
      {"", "0: the file holds no header and no shows\n"},
  };
  // The complete list of problems is compared, so a header that will not do must give its one
  // message and no further complaints about the rows below it.
  for (const Case& c : cases) {
    core::Catalogue cat = OneShow();
    EXPECT_EQ(Problems(exchange::ImportShows(cat, c.csv)), c.problems) << c.csv;
    EXPECT_EQ(cat.ShowCount(), 1);
  }
}

TEST(ImportCsv, ABadFileIsReportedRowByRowAndLeavesEveryFileAsItWas) {
  rktest::TempFolder folder;
  core::Catalogue cat = OneShow();
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  // Two good rows and two bad ones. The second good row needs both its title and its length
  // changed, so the report has something to say about rows that will do as well.
  rktest::WriteFile(
      folder / "list.csv",
      "Title,Length,Category\r\nGood,1:00,1\r\nCaf\xC3\xA9,1:03,1\r\nHeat,1:00,Westerns\r\nOdd,1:00,1,x\r\n");
  const std::string var = rktest::ReadFile(folder / "VAR.DAT");
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "list.csv").string(), {}, none, out, err), 1);
  // A refused import says all it has to say on the error stream, so output that is being collected
  // stays empty.
  EXPECT_EQ(out.str(), "");
  // Both bad rows are named in one run, and the changes to the rows that would do are listed too.
  // 1:03 is 63 minutes, which takes 13 Slots, hence 1:05.
  EXPECT_EQ(err.str(), "REELKP: " + (folder / "list.csv").string() +
                           " cannot be imported; nothing was written.\n"
                           "line 4: there is no category \"Westerns\"; the four are 1 \"Movies\", 2 \"Series\", 3 "
                           "\"Music\" and 4 \"Keepers\" (REELKP --category N NAME renames one)\n"
                           "line 5: the row has 4 fields, the header 3\n"
                           "Columns read: Title, Category, Length\n"
                           "Lengths rounded up to whole Slots of five minutes:\n"
                           "line 3: \"1:03\" is now 1:05\n"
                           "Titles changed:\n"
                           "line 3: \"Caf\xC3\xA9\" is now \"Cafe\" (characters a title cannot hold)\n");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), var);
  EXPECT_FALSE(fs::exists(folder / "HISTORY"));

  // This lock stands in for another REELKP at work in the folder. It is held until the end of the
  // test, so the imports after it meet it too.
  platform::FolderLock open(folder.path(), session::DataFilePaths(folder.path()));
  ASSERT_TRUE(open.ok());
  // A file with nothing wrong in it, so the lock is the only thing left that can refuse the
  // import.
  rktest::WriteFile(folder / "list.csv", "Title,Length,Category\r\nGood,1:00,1\r\n");
  err.str("");
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "list.csv").string(), {}, none, out, err), 1);
  EXPECT_NE(err.str().find("is already open in another REELKP"), std::string::npos) << err.str();
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), var);

  err.str("");
  // The lock is still held, yet the message is about the file: a list that cannot be read is
  // reported ahead of a catalogue that is open elsewhere.
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "missing.csv").string(), {}, none, out, err), 1);
  EXPECT_EQ(err.str(), "REELKP: cannot read " + (folder / "missing.csv").string() +
                           ": No such file or directory; nothing was written.\n");
  // A name from the command line reaches the terminal only as text.
  err.str("");
  // The file does not exist, which is the point: its name, Escape and Bell included, comes back in
  // the error message, where both must appear in caret form.
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "\x1B]0;x\x07.csv").string(), {}, none, out, err), 1);
  EXPECT_EQ(err.str(), "REELKP: cannot read " + (folder / "^[]0;x^G.csv").string() +
                           ": No such file or directory; nothing was written.\n");
}

}  // namespace

namespace {

// A row with a tape alone goes where FIND space would put it on a catalogue
// of that tape alone: the same shows on the one tape of such a catalogue.
TEST(ImportShows, ARowWithATapeAloneGoesWhereFindSpaceWouldWereThatTapeTheOnlyOne) {
  const core::Catalogue fragmented = Fragmented();
  for (int tape = 1; tape <= 6; ++tape) {
    // A catalogue of one tape, on which the shows of the tape under test are repeated as tape 1 at
    // the same starts. Its free runs are therefore the same.
    core::Catalogue alone = rktest::EmptyCatalogue(1, 40);
    for (const core::ShowRecord& r : fragmented.ShowTable()) {
      // The show table can hold vacant records, which stand for no show and must not be copied.
      if (!r.IsVacant() && r.Tape() == tape) rktest::AddShow(alone, 1, r.Start(), r.Length(), "Old show");
    }
    // The longest free run differs from tape to tape: 4 Slots on tape 1, 10 on tape 5. Lengths
    // from 1 to 7 thus meet exact fits, loose fits and, on some tapes, no fit at all.
    for (int length : {1, 2, 3, 4, 5, 6, 7}) {
      SCOPED_TRACE("tape " + std::to_string(tape) + ", " + std::to_string(length) + " Slots");
      const std::string minutes = std::to_string(length * 5);
      // Fresh copies for each length, so one trial does not use up the space of the next.
      core::Catalogue on_tape = fragmented, only = alone;
      exchange::ImportReport placed =
          exchange::ImportShows(on_tape, "Title,Length,Category,Tape\r\nNew," + minutes + ",1," + std::to_string(tape));
      exchange::ImportReport found = exchange::ImportShows(only, "Title,Length,Category\r\nNew," + minutes + ",1");
      // Both imports must succeed or both must fail. The lengths 5 to 7 on tape 1, for example,
      // fit in neither catalogue.
      ASSERT_EQ(found.ok(), placed.ok()) << Problems(placed) << Problems(found);
      if (!found.ok()) {
        // Only the first 20 characters are compared, which are enough to tell the reason. The rest
        // of the message names the length and the tape and differs from trial to trial.
        EXPECT_EQ(Problems(placed).substr(0, 20), "2: no free stretch o");
        continue;
      }
      EXPECT_EQ(*placed.added[0].tape, tape);
      EXPECT_EQ(*placed.added[0].start, *found.added[0].start);
      EXPECT_EQ(placed.placed_on_tape_lines, std::vector<int>{2});
    }
  }
  // The rows with a place of their own go first, then those with a tape alone, then the others.
  core::Catalogue cat = rktest::EmptyCatalogue(2, 12);
  // The file lists the three rows in the reverse of the order in which they are placed. Taken in
  // file order, "On two" would get 0:00 of tape 2, the place that "Here" asks for.
  exchange::ImportReport report = exchange::ImportShows(cat,
                                                        "Title,Tape,Start,Length,Category\r\n"
                                                        "Anywhere,,,30,1\r\n"
                                                        "On two,2,,30,1\r\n"
                                                        "Here,2,0:00,30,1\r\n");
  ASSERT_TRUE(report.ok()) << Problems(report);
  // The report keeps the order of the file, so the first entry is the row placed last. By then
  // tape 2, with its 12 Slots or one hour, is full, which leaves tape 1.
  EXPECT_EQ(PlaceText(report.added[0]), "tape 1 at 0:00-0:30");
  EXPECT_EQ(PlaceText(report.added[1]), "tape 2 at 0:30-1:00");
  EXPECT_EQ(PlaceText(report.added[2]), "tape 2 at 0:00-0:30");
}

TEST(ImportShows, SkippingBadRowsStoresTheOthersAndCountsThoseLeftOut) {
  core::Catalogue cat = OneShow();
  const std::string csv =
      "Title,Tape,Start,Length,Category\r\n"
      "Good,2,0:00,1:00,1\r\n"
      "Clash,1,0:30,1:00,1\r\n"  // Alien is there
      "Also good,,,95 min,Series\r\n"
      "Westerns,,,1:00,Westerns\r\n"
      "Full,1,,6:00,1\r\n";  // 5:10 left on tape 1
  // A copy for the run without skipping. The other catalogue must still hold its single show when
  // the second run begins.
  core::Catalogue refused = cat;
  exchange::ImportReport all = exchange::ImportShows(refused, csv);
  EXPECT_FALSE(all.ok());
  EXPECT_EQ(refused.ShowCount(), 1);

  exchange::ImportOptions skip;
  skip.skip_bad_rows = true;
  exchange::ImportReport report = exchange::ImportShows(cat, csv, skip);
  // With bad rows skipped, ok() says that the rest was stored. It does not say that there were no
  // problems, for the next line finds them all still in the report.
  EXPECT_TRUE(report.ok());
  // Skipping changes what is done with the bad rows and not what is said about them: same lines,
  // same reasons, same order.
  EXPECT_EQ(Problems(report), Problems(all));
  EXPECT_EQ(report.rows_left_out, 3);
  ASSERT_EQ(report.added.size(), 2u);
  EXPECT_EQ(report.added[0].title, "Good");
  EXPECT_EQ(report.added[1].title, "Also good");
  // 95 minutes in Slots of five.
  EXPECT_EQ(report.added[1].length, 19);
  EXPECT_EQ(cat.ShowCount(), 3);
  EXPECT_TRUE(core::CheckInvariants(cat).empty());

  // A header that will not do is refused whatever is skipped; so is a list with nothing to store.
  core::Catalogue none = OneShow();
  // The header has no Length column, which leaves no row that could be read, so skip_bad_rows has
  // nothing to work on.
  EXPECT_FALSE(exchange::ImportShows(none, "Title,Category\r\nHeat,1\r\n", skip).ok());
  EXPECT_FALSE(exchange::ImportShows(none, "Title,Length,Category\r\nHeat,1:00,Westerns\r\n", skip).ok());
  EXPECT_EQ(none.ShowCount(), 1);
}

TEST(ImportShows, ARowWithoutACategoryTakesTheDefaultAndUnquotedBlanksAtTheStartAreListed) {
  core::Catalogue cat = OneShow();
  exchange::ImportOptions options;
  // The default fills in only where neither the Category nor the Keeper column decides. Of the
  // four rows below, the first two take it, while "Series" gives category 2 and the yes gives the
  // keepers' category.
  options.default_category = 3;
  // Blanks in front of the header names are passed over without a word. In front of an unquoted
  // title they are cut and reported, while inside quotation marks they belong to the title and
  // stay.
  exchange::ImportReport report = exchange::ImportShows(cat,
                                                        "Length, Title, Category,Keeper\r\n"
                                                        "30, Plain,,\r\n"
                                                        "30,\" Quoted blank\",,\r\n"
                                                        "30, Named,Series,\r\n"
                                                        "30,Kept,,yes\r\n",
                                                        options);
  ASSERT_TRUE(report.ok()) << Problems(report);
  ASSERT_EQ(report.added.size(), 4u);
  EXPECT_EQ(report.added[0].title, "Plain");
  EXPECT_EQ(report.added[0].given_title, " Plain");
  EXPECT_EQ(report.added[0].title_change, "blanks at the start left off");
  EXPECT_EQ(report.added[0].category, 3);
  EXPECT_EQ(report.added[1].title, " Quoted blank");  // as a quoted field gives it
  EXPECT_EQ(report.added[1].given_title, "");
  EXPECT_EQ(report.added[2].category, 2);
  EXPECT_EQ(report.added[3].category, core::kKeeper);

  // The default is now the keepers' category and the row says no in the Keeper column. The two
  // contradict each other, so the row is refused instead of one quietly winning.
  options.default_category = core::kKeeper;
  core::Catalogue keeper = OneShow();
  EXPECT_EQ(Problems(exchange::ImportShows(keeper, "Title,Length,Keeper\r\nHeat,30,no\r\n", options)),
            "2: the Keeper column says no, but --default-category 4 is the keepers' category\n");
}

TEST(ImportCsv, ADryRunReportsEveryShowsPlaceAndWritesNothingAndSkippedRowsSetTheStatus) {
  rktest::TempFolder folder;
  core::Catalogue cat = OneShow();
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  // Other names for the title, length and tape columns, and a Genre column that feeds no field.
  // Its entries are therefore not looked up as categories, and the default category decides for
  // these rows.
  rktest::WriteFile(folder / "list.csv",
                    "Name,Running Time,Tape No,Genre\r\n"
                    "The Assassination of Jesse James by the Coward,107,,Western\r\n"
                    "Heat,1:00,1,Crime\r\n"
                    "Bad,ninety,,Crime\r\n");
  const std::string var = rktest::ReadFile(folder / "VAR.DAT");
  exchange::ImportOptions options;
  options.default_category = 1;
  options.dry_run = true;
  options.skip_bad_rows = true;
  std::istringstream none;
  std::ostringstream out, err;
  // Status 3 means that the import went through but left rows out. It differs from 0, where
  // nothing was left out, and from 1, where the import was refused, and a dry run gives the same
  // status as the real one.
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "list.csv").string(), options, none, out, err), 3);
  // 107 minutes take 22 Slots, hence 1:50. The 28th character of the title would be the J of a
  // name, so the cut falls back to the last whole word. The row that names tape 1 goes first and
  // follows Alien at 1:00; the other then begins at 2:00, although it is listed first.
  EXPECT_EQ(out.str(), "A dry run: the import would add 2 shows to the catalogue in " + folder.path().string() +
                           "; 1 row would be left out; nothing was written.\n"
                           "Columns read: Title from \"Name\", Tape from \"Tape No\", Length from \"Running Time\"\n"
                           "Columns not used: \"Genre\"\n"
                           "Rows without a category go into category 1, \"Movies\".\n"
                           "Lengths rounded up to whole Slots of five minutes:\n"
                           "line 2: \"107\" is now 1:50\n"
                           "Titles changed:\n"
                           "line 2: \"The Assassination of Jesse James by the Coward\" is now \"The Assassination of "
                           "Jesse\" (cut to 28 characters)\n"
                           "Where each show would go:\n"
                           "line 2: \"The Assassination of Jesse\" on tape 1 at 2:00-3:50 (placed)\n"
                           "line 3: \"Heat\" on tape 1 at 1:00-2:00 (placed on its tape)\n");
  // The rows left out go to the error stream even in a dry run, so the two outputs can be
  // collected separately.
  EXPECT_EQ(err.str(), "REELKP: 1 row of " + (folder / "list.csv").string() +
                           " would be left out:\n"
                           "line 4: the length \"ninety\" is not a time (minutes such as 95 or \"95 min\", \"1 h 35 "
                           "min\", H:MM such as 1:35, or H:MM:SS)\n");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), var);
  EXPECT_FALSE(fs::exists(folder / "HISTORY"));
  {
    // A dry run only reads: REELKP may have the catalogue open meanwhile, as for an export.
    platform::FolderLock open(folder.path(), session::DataFilePaths(folder.path()));
    // The test holds the lock itself. An import that writes is refused in this state, as the test
    // before this one shows.
    ASSERT_TRUE(open.ok());
    std::ostringstream again, again_err;
    EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "list.csv").string(), options, none, again, again_err), 3)
        << again_err.str();
    // Compares with the first dry run, which also shows that the first one left nothing behind: a
    // stored show would have shifted the places.
    EXPECT_EQ(again.str(), out.str());
  }

  // The same for real: stored, with the status that says a row was left out.
  options.dry_run = false;
  // Both streams are emptied, so the checks below cannot find text that the dry run left there.
  out.str("");
  err.str("");
  EXPECT_EQ(exchange::ImportCsv(folder.path(), (folder / "list.csv").string(), options, none, out, err), 3);
  // Only the first line is compared here. It now says what was done where the dry run said what
  // would be done; the placing is looked for separately below.
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Added 2 shows to the catalogue in " + folder.path().string() + "; 1 row was left out.");
  EXPECT_NE(out.str().find("Placed where FIND space puts a show of their length:\n"
                           "line 2: \"The Assassination of Jesse\" on tape 1 at 2:00-3:50\n"),
            std::string::npos)
      << out.str();
  ASSERT_TRUE(session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat).ok());
  // Alien and the two new shows. The dry runs before the real import must not have added theirs as
  // well.
  EXPECT_EQ(cat.ShowCount(), 3);
}

}  // namespace

namespace {

TEST(ImportShows, TheColumnsTheCommandLineNamesFeedTheirFieldsAndTheOthersAreNotUsed) {
  core::Catalogue cat = OneShow();
  exchange::ImportOptions options;
  // Each pair ties a field to a header name that the import would not connect with it by itself.
  // The named column takes the place of one that would otherwise match, so Length does not count
  // as a second source for the length.
  options.columns = {{exchange::Field::kLength, "Film Minutes"}, {exchange::Field::kTape, "Box"}};
  const std::string csv =
      "Title,Length,Film Minutes,Box,Category\r\n"
      "Heat,2:50,170,2,1\r\n";
  exchange::ImportReport report = exchange::ImportShows(cat, csv, options);
  ASSERT_TRUE(report.ok()) << Problems(report);
  // 170 minutes are 34 Slots. The Length column says 2:50, which is the same time, so the value
  // cannot tell which column was read; the list of unused columns below does.
  EXPECT_EQ(report.added[0].length, 34);
  EXPECT_EQ(PlaceText(report.added[0]), "tape 2 at 0:00-2:50");
  EXPECT_EQ(report.columns.unused, std::vector<std::string>{"Length"});

  // A named column that is missing is an error of its own. The import does not fall back to the
  // Length column, although the header has one.
  options.columns = {{exchange::Field::kLength, "Minutes"}};
  EXPECT_EQ(Problems(exchange::ImportShows(cat, csv, options)),
            "1: the header has no column \"Minutes\" (--column length=\"Minutes\")\n");
  // Alien and the one show of the first import; the refused second one added nothing.
  EXPECT_EQ(cat.ShowCount(), 2);
}

}  // namespace
