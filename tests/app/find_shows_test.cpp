// REELKP --find: a text anywhere in a title, case and outer blanks ignored,
// the lines in tape and start order, and the three statuses.
#include "app/find_shows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/data_files.h"
#include "tests/support/rig.h"

namespace {

using rktest::AddShow;

// Titles that hold "jazz" in several ways, out of tape order in the table.
core::Catalogue JazzCatalogue() {
  // AddShow takes the tape, the start and length in Slots, the title and the category. A Slot is 5
  // minutes, so start 50 with length 19 runs from 250 to 345 minutes, printed as 4:10-5:45.
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  AddShow(cat, 6, 36, 12, "The Riverside Jazz Hour", 3);
  AddShow(cat, 2, 0, 23, "Jazzmen", 1);
  AddShow(cat, 2, 30, 6, "Evening News", 2);
  AddShow(cat, 1, 50, 19, "Late JAZZ at the Mill", 4);
  AddShow(cat, 9, 0, 6, "Cafe Concert", 3);
  AddShow(cat, 2, 24, 5, "Evening Encore", 2);  // before Evening News on its tape, behind it in the table
  return cat;
}

std::vector<std::string> Titles(const std::vector<core::ShowRecord>& shows) {
  std::vector<std::string> titles;
  // Cuts the blanks at the end. For a title of blanks alone find_last_not_of gives npos, and npos
  // + 1 wraps to 0, so the result is empty.
  for (const auto& r : shows) titles.push_back(r.Title().substr(0, r.Title().find_last_not_of(' ') + 1));
  return titles;
}

TEST(FindShows, MatchesAnywhereIgnoringCaseAndOuterBlanksInTapeOrder) {
  core::Catalogue cat = JazzCatalogue();
  // Blanks inside the text do count: "jazz h" finds one title and "z a" matches across two words.
  // An empty text matches every title, which makes its row a check of the whole order, by tape and
  // then by start.
  struct Case {
    std::string text;
    std::vector<std::string> titles;
  } cases[] = {
      {"Jazz", {"Late JAZZ at the Mill", "Jazzmen", "The Riverside Jazz Hour"}},
      {"  jAzZ \t", {"Late JAZZ at the Mill", "Jazzmen", "The Riverside Jazz Hour"}},
      {"jazz h", {"The Riverside Jazz Hour"}},
      {" jazz", {"Late JAZZ at the Mill", "Jazzmen", "The Riverside Jazz Hour"}},  // the blank is an outer one
      {"z a", {"Late JAZZ at the Mill"}},
      {"News", {"Evening News"}},
      {"evening", {"Evening Encore", "Evening News"}},  // by start on one tape
      {"Tuba", {}},
      {"jazzz", {}},
      {"\xD0\x96", {}},  // no title can hold it
      {"",
       {"Late JAZZ at the Mill", "Jazzmen", "Evening Encore", "Evening News", "The Riverside Jazz Hour",
        "Cafe Concert"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Titles(app::FindShows(cat, c.text)), c.titles) << "'" << c.text << "'";
}

TEST(FindShows, AccentedLettersInTheTextFindTheirPlainLetters) {
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  AddShow(cat, 1, 0, 6, "Cafe Muller", 1);
  // The accents are dropped from the text before comparing, so \xC3\xA9 finds the "e" of Cafe and
  // \xC3\xBC the "u" of Muller.
  EXPECT_EQ(Titles(app::FindShows(cat, "caf\xC3\xA9 m\xC3\xBC")), std::vector<std::string>{"Cafe Muller"});
}

TEST(FoundLines, ColumnsForATerminalTabsForAPipe) {
  core::Catalogue cat = JazzCatalogue();  // counter reading 50 a Slot
  std::vector<core::ShowRecord> found = app::FindShows(cat, "jazz");
  // The counter is the Slot times 50: 50 and 69 give 2500 and 3450. Titles are padded to the
  // longest one found, and the counter's start is set to the right so that the dashes line up.
  EXPECT_EQ(app::FoundLines(cat, found, true),
            "Late JAZZ at the Mill    Keepers  tape 1  4:10-5:45  counter 2500-3450\n"
            "Jazzmen                  Movies   tape 2  0:00-1:55  counter    0-1150\n"
            "The Riverside Jazz Hour  Music    tape 6  3:00-4:00  counter 1800-2400\n");
  // The same seven values without padding or the words "tape" and "counter", so that a script can
  // split each line at its tabs.
  EXPECT_EQ(app::FoundLines(cat, found, false),
            "Late JAZZ at the Mill\tKeepers\t1\t4:10\t5:45\t2500\t3450\n"
            "Jazzmen\tMovies\t2\t0:00\t1:55\t0\t1150\n"
            "The Riverside Jazz Hour\tMusic\t6\t3:00\t4:00\t1800\t2400\n");
}

TEST(FoundLines, ColumnsKeepToEightyColumnsWithTheTagsWhereTheNamesWouldNot) {
  core::Catalogue cat = JazzCatalogue();
  // A title of 28 characters and a tape number of two digits make the line as wide as these can.
  // The 74 Slots fill the tape, ending at 6:10 and counter 3700.
  AddShow(cat, 10, 0, 74, "A Title Of Twenty-Eight Char", 3);
  ASSERT_TRUE(cat.SetCategoryName(3, "Music and stage"));
  std::string lines = app::FoundLines(cat, app::FindShows(cat, "t"), true);
  // With the name of 15 letters a line would take 28+2+15+2+7+2+9+2+17 = 84 columns. One such line
  // is enough to turn every line to tags, Keepers included, so the columns stay even.
  EXPECT_EQ(lines,
            "Late JAZZ at the Mill         KEEP  tape  1  4:10-5:45  counter 2500-3450\n"
            "The Riverside Jazz Hour       MUS   tape  6  3:00-4:00  counter 1800-2400\n"
            "Cafe Concert                  MUS   tape  9  0:00-0:30  counter    0-300\n"
            "A Title Of Twenty-Eight Char  MUS   tape 10  0:00-6:10  counter    0-3700\n");
  // Names that make a line of exactly 80 columns stay.
  ASSERT_TRUE(cat.SetCategoryName(3, "Music/stage"));
  EXPECT_EQ(app::FoundLines(cat, app::FindShows(cat, "t"), true),
            "Late JAZZ at the Mill         Keepers      tape  1  4:10-5:45  counter 2500-3450\n"
            "The Riverside Jazz Hour       Music/stage  tape  6  3:00-4:00  counter 1800-2400\n"
            "Cafe Concert                  Music/stage  tape  9  0:00-0:30  counter    0-300\n"
            "A Title Of Twenty-Eight Char  Music/stage  tape 10  0:00-6:10  counter    0-3700\n");
  // The longest name and title there can be still fit.
  ASSERT_TRUE(cat.SetCategoryName(3, std::string(core::kCategoryNameWidth, 'M')));
  ASSERT_TRUE(cat.SetCategoryTag(3, std::string(core::kCategoryTagWidth, 'T')));
  // A name of 28 would need 97 columns, so the tags are used; with one of 8 the widest line is 77.
  // The size in bytes is the width here, because the text is plain ASCII.
  std::istringstream longest(app::FoundLines(cat, app::FindShows(cat, "t"), true));
  for (std::string line; std::getline(longest, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(FoundLines, NamesInTheCodePageComeOutAsUtf8) {
  core::Catalogue cat = JazzCatalogue();
  ASSERT_TRUE(cat.SetCategoryName(3,
                                  "Musique fran\x87"
                                  "aise"));
  // The name is held as the code page byte \x87 and has to be turned into UTF-8 on the way out, in
  // the tabbed form as well.
  EXPECT_EQ(app::FoundLines(cat, app::FindShows(cat, "riverside"), false),
            "The Riverside Jazz Hour\tMusique fran\xC3\xA7"
            "aise\t6\t3:00\t4:00\t1800\t2400\n");
}

TEST(FindCommand, StatusZeroForAFindOneForNoneTwoForADamagedCatalogue) {
  rktest::TempFolder folder;
  core::Catalogue cat = JazzCatalogue();
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  std::ostringstream out, err;
  EXPECT_EQ(app::FindCommand(folder.path(), "news", false, out, err), 0);
  EXPECT_EQ(out.str(), "Evening News\tSeries\t2\t2:30\t3:00\t1500\t1800\n");
  EXPECT_EQ(err.str(), "");

  out.str("");
  EXPECT_EQ(app::FindCommand(folder.path(), " tuba ", false, out, err), 1);
  EXPECT_EQ(out.str(), "");
  // The message names the text as it was searched for, with the outer blanks gone.
  EXPECT_EQ(err.str(), "REELKP: no title holds \"tuba\".\n");

  // The text looked for comes back only in caret form, and a long one only in part.
  for (const auto& [wanted, said] : {std::pair<std::string, std::string>{"N\x1B[2Jx", "N^[[2Jx"},
                                     {"\xE2\x80\xAEnews\x80", "?news?"},
                                     {std::string(300, 'q'), std::string(200, 'q') + "... (300 bytes in all)"}}) {
    // Cleared for each text, as the stream would otherwise still hold the message before. The
    // marks around "news" belong to the text searched for, so "Evening News" is not found; in the
    // message each becomes one question mark, whether it was three bytes or a stray one.
    err.str("");
    EXPECT_EQ(app::FindCommand(folder.path(), wanted, false, out, err), 1);
    EXPECT_EQ(err.str(), "REELKP: no title holds \"" + said + "\".\n");
  }

  err.str("");
  std::string var = core::VarDatText(cat);
  // Puts 95 tapes where at most 90 are allowed. The new text has the same 6 bytes, so nothing else
  // in the file moves. If the file's text no longer held " 12 ", replace would throw at npos and
  // the test would fail at once.
  rktest::WriteFile(folder / "VAR.DAT", var.replace(var.find(" 12 \r\n"), 6, " 95 \r\n"));  // tapes in use
  EXPECT_EQ(app::FindCommand(folder.path(), "news", false, out, err), 2);
  EXPECT_EQ(out.str(), "");
  // Only the first line is compared in full; the details follow it and are searched for the file
  // and line at fault.
  EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
            "REELKP: the catalogue cannot be read; nothing has been written.");
  EXPECT_NE(err.str().find("VAR.DAT line 10: "), std::string::npos) << err.str();
}

}  // namespace
