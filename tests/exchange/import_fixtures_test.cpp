// The lists people bring: a CSV in the shape each collection manager's export
// writes it and a hand-made spreadsheet of tapes, each imported as it is, and
// a catalogue of every title character a person can type going out and back in
// byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "exchange/csv_export.h"
#include "exchange/import_csv.h"
#include "tests/support/rig.h"

namespace {

struct Show {
  std::string title;
  int slots;
  int tape = 0;  // 0: wherever the free-space search puts it
  int start = -1;
  int category = 1;
};

struct Fixture {
  const char* file;
  int default_category;
  std::vector<Show> shows;                // in line order
  std::vector<std::string> rounded;       // the lengths listed as rounded up
  std::vector<std::string> titles_given;  // the titles listed as changed, as given
  std::vector<std::string> unused;
};

TEST(ImportFixtures, EachCollectionManagersExportAndASpreadsheetImportAsTheyAre) {
  const Fixture fixtures[] = {
      {"tellico.csv",  // every field quoted, LF, a notes field over two lines, minutes
       1,
       {{"Heat", 34}, {"The Assassination of Jesse", 32}, {"Amelie", 25}, {"Brazil", 29}, {"Seven Samurai", 42}},
       {"122", "142", "207"},
       {"The Assassination of Jesse James by the Coward Robert Ford", "Am\xC3\xA9lie"},
       {"Original Title", "Year", "Genre", "Director", "Medium", "Comments"}},
      {"gcstar.csv",  // semicolons, quoted only where needed, times with units
       1,
       {{"Alien", 24}, {"Blade Runner", 24}, {"Le Samourai", 21}, {"Paris, Texas", 29}, {"Tokyo Story", 28}},
       {"117 min", "1h57m", "136 minutes"},
       {"Le Samoura\xC3\xAF"},
       {"Original name", "Date", "Director", "Genre", "Synopsis", "Comments"}},
      {"datacrow.csv",  // CR LF, every field quoted, H:MM:SS
       1,
       {{"Stalker", 33}, {"Rashomon", 18}, {"Wings of Desire", 26}, {"Nosferatu", 19}},
       {"2:42:00", "1:28:00", "2:08:12", "1:34:00"},
       {},
       {"Description", "Year", "Storage Medium", "Genres", "Rating"}},
      {"griffith.csv",  // small letters and underscores, the volume a tape, no start
       1,
       {{"Bicycle Thieves", 18, 3, 0},
        {"The Third Man", 21, 3, 18},
        {"Brief Encounter", 18, 5, 0},
        {"Kind Hearts and Coronets", 22, 5, 18}},
       {"89", "104", "86", "106"},
       {},
       {"number", "original_title", "year", "director", "genre", "notes"}},
      {"clz.csv",  // a byte order mark, CR LF, every field quoted, a sort title beside the title
       2,
       {{"The Godfather", 35, 0, -1, 2},
        {"Casablanca", 21, 0, -1, 2},
        {"Lawrence of Arabia", 44, 0, -1, 2},
        {"Singin' in the Rain", 21, 0, -1, 2}},
       {"102", "216", "103"},
       {},
       {"Index", "Sort Title", "Format", "Genre", "Notes", "Added Date"}},
      {"spreadsheet.csv",  // by hand: a tape and a start, a tape alone, neither; blanks after a comma
       0,
       {{"Doctor Who: The Five Doctors", 18, 1, 0, 2},
        {"Fawlty Towers: The Germans", 6, 1, 18, 2},
        {"Fawlty Towers: The Kipper", 6, 1, 24, 2},
        {"Last Night of the Proms 1987", 27, 2, 0, 3},
        {"Monty Python Live", 12, 2, 27, 2},
        {"The Snowman", 6, 2, 39, 4}},
       {"2:13", "26"},
       {"Fawlty Towers: The Kipper and the Corpse", " Monty Python Live"},
       {}},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.file);
    const std::string csv =
        rktest::ReadFile(std::filesystem::path(RK_SOURCE_DIR) / "tests/exchange/import_fixtures" / f.file);
    // The categories of a new catalogue: Films, Television, Music and stage, Keepers.
    core::Catalogue cat = core::EmptyCatalogue(12, 74, "07/04/86");
    exchange::ImportOptions options;
    options.default_category = f.default_category;
    exchange::ImportReport report = exchange::ImportShows(cat, csv, options);
    for (const exchange::RowProblem& p : report.problems) ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    ASSERT_TRUE(report.ok());
    ASSERT_EQ(report.added.size(), f.shows.size());
    std::vector<std::string> rounded, titles_given;
    for (std::size_t i = 0; i < f.shows.size(); ++i) {
      const exchange::ImportRow& row = report.added[i];
      const Show& want = f.shows[i];
      EXPECT_EQ(row.title, want.title);
      EXPECT_EQ(row.length, want.slots) << want.title;
      EXPECT_EQ(row.category, want.category) << want.title;
      if (want.tape != 0) {
        EXPECT_EQ(*row.tape, want.tape) << want.title;
      }
      if (want.start >= 0) {
        EXPECT_EQ(*row.start, want.start) << want.title;
      }
      if (!row.given_length.empty()) rounded.push_back(row.given_length);
      if (!row.given_title.empty()) titles_given.push_back(row.given_title);
    }
    EXPECT_EQ(rounded, f.rounded);
    EXPECT_EQ(titles_given, f.titles_given);
    EXPECT_EQ(report.columns.unused, f.unused);
    EXPECT_EQ(cat.ShowCount(), static_cast<int>(f.shows.size()));
  }
}

// Every character title entry takes (codes 32 to 122 but the double quote it
// turns into an apostrophe and the "[" it ignores), blanks at the start and
// inside a title included.
core::Catalogue EveryTypedCharacter() {
  std::string typed;
  for (char c = 33; c <= 122; ++c) {
    if (c != '"' && c != '[') typed += c;
  }
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  std::vector<std::string> titles = {" " + typed.substr(0, 27), "  Two blanks,  then two", "]", "x ]"};
  for (std::size_t at = 27; at < typed.size(); at += 28) titles.push_back(typed.substr(at, 28));
  int n = 0;
  for (const std::string& title : titles) {
    rktest::AddShow(cat, 1 + n / 6, (n % 6) * 12, 6, title, 1 + n % 4);
    ++n;
  }
  return cat;
}

TEST(ImportFixtures, EveryTitleCharacterAPersonCanTypeSurvivesTheExportAndTheImport) {
  const core::Catalogue cat = EveryTypedCharacter();
  std::ostringstream exported;
  exchange::ExportCsv(cat, exported);
  core::Catalogue copy = rktest::EmptyCatalogue(12, 74);
  exchange::ImportReport report = exchange::ImportShows(copy, exported.str());
  for (const exchange::RowProblem& p : report.problems) ADD_FAILURE() << "line " << p.line << ": " << p.reason;
  for (const exchange::ImportRow& row : report.added) EXPECT_EQ(row.given_title, "") << row.title;
  std::ostringstream again;
  exchange::ExportCsv(copy, again);
  EXPECT_EQ(again.str(), exported.str());
  EXPECT_EQ(copy.ShowCount(), cat.ShowCount());
}

}  // namespace
