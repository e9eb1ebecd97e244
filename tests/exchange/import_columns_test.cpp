// Which column feeds each field: the names people's files use, and the
// user's own choices.
#include "exchange/import_columns.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// The whole name has to match once case, blanks, underscores, hyphens and a final full stop are
// set aside. "Tape_No." is therefore the tape, but "Tapes" is not, and "Original Title" is not
// taken for the title although it contains the word.
TEST(ReadColumns, EachFieldAnswersToTheNamesFilesUseInAnyCaseAndSpacing) {
  struct Case {
    std::string name;
    std::optional<exchange::Field> field;  // none: not used
  } cases[] = {
      {"Title", exchange::Field::kTitle},
      {"NAME", exchange::Field::kTitle},
      {"Original Title", std::nullopt},
      {"original_title", std::nullopt},
      {"Running Time", exchange::Field::kLength},
      {"running_time", exchange::Field::kLength},
      {"RUNTIME", exchange::Field::kLength},
      {"Run  Time", exchange::Field::kLength},
      {"Play Length", exchange::Field::kLength},
      {"Playing Time", exchange::Field::kLength},
      {"Duration", exchange::Field::kLength},
      {"time", exchange::Field::kLength},
      {"Length", exchange::Field::kLength},
      {"Tape", exchange::Field::kTape},
      {"Tape Number", exchange::Field::kTape},
      {"Tape No", exchange::Field::kTape},
      {"Tape_No.", exchange::Field::kTape},
      {"Cassette", exchange::Field::kTape},
      {"Volume", exchange::Field::kTape},
      {"Start", exchange::Field::kStart},
      {"Starting Position", exchange::Field::kStart},
      {"position", exchange::Field::kStart},
      {"Category", exchange::Field::kCategory},
      {"keeper", exchange::Field::kKeeper},
      {"End", exchange::Field::kEnd},
      {"Genre", std::nullopt},
      {" Title ", exchange::Field::kTitle},
      {"Tapes", std::nullopt},
      // Words run together or joined by hyphens, as some programs write them.
      {"RunningTime", exchange::Field::kLength},
      {"PlayLength", exchange::Field::kLength},
      {"TapeNo", exchange::Field::kTape},
      {"Tape-No.", exchange::Field::kTape},
      {"StartingPosition", exchange::Field::kStart},
      {"OriginalTitle", std::nullopt},
  };
  for (const Case& c : cases) {
    // The unknown column "x" comes first, so a match has to be at index 1 and cannot be mistaken
    // for a zero left in place.
    exchange::Columns columns = exchange::ReadColumns({"x", c.name}, {});
    EXPECT_TRUE(columns.problems.empty()) << c.name;
    if (c.field) {
      EXPECT_EQ(columns.at[static_cast<std::size_t>(*c.field)], 1) << c.name;
      EXPECT_EQ(columns.unused, Names{"x"}) << c.name;
    } else {
      // A name that is not recognised is listed as unused and is not a problem; the list keeps the
      // order of the file. The extra parentheses stop the macro from splitting its arguments at
      // the comma inside the braces.
      EXPECT_EQ(columns.unused, (Names{"x", c.name})) << c.name;
    }
  }
  // The export's counter columns are read past without a word.
  EXPECT_TRUE(exchange::ReadColumns({"Title", "Start counter", "End counter"}, {}).unused.empty());
  // Run together or joined by an underscore, the counter names are still recognised, so they do
  // not turn up as unused.
  EXPECT_TRUE(exchange::ReadColumns({"Title", "StartCounter", "end_counter"}, {}).unused.empty());
}

// Choices are settled before the known names are tried. "Position" would give the start by its
// name, but the choice makes it the tape and leaves the start without a column. "Length" loses its
// field to "Film Minutes" and ends up among the unused.
TEST(ReadColumns, TheUsersChoiceComesFirstAndTwoColumnsForOneFieldAreRefused) {
  exchange::Columns chosen =
      exchange::ReadColumns({"Title", "Film Minutes", "Length", "Position"},
                            {{exchange::Field::kLength, "film minutes"}, {exchange::Field::kTape, "Position"}});
  EXPECT_TRUE(chosen.problems.empty());
  EXPECT_EQ(chosen.at[static_cast<std::size_t>(exchange::Field::kLength)], 1);
  // The choice was typed in lower case and still matched; the spelling kept is the one in the
  // file's header.
  EXPECT_EQ(chosen.header[static_cast<std::size_t>(exchange::Field::kLength)], "Film Minutes");
  EXPECT_EQ(chosen.at[static_cast<std::size_t>(exchange::Field::kTape)], 3);
  EXPECT_FALSE(chosen.Has(exchange::Field::kStart));  // "Position" is the tape now
  EXPECT_EQ(chosen.unused, Names{"Length"});          // the length comes from the choice

  struct Case {
    Names names;
    std::vector<exchange::ColumnChoice> chosen;
    // When two columns claim one field, the message suggests the second as the choice. A chosen
    // column must be in the header exactly once, with case ignored, so "Minutes" and "minutes"
    // count as the same name twice. When one column is chosen for two fields, the message quotes
    // the later choice, here the start.
    std::string problem;
  } cases[] = {
      {{"Title", "Name"},
       {},
       "the columns \"Title\" and \"Name\" both give the title; choose one with --column title=\"Name\" (or the "
       "other)"},
      {{"Run Time", "Runtime"},
       {},
       "the columns \"Run Time\" and \"Runtime\" both give the length; choose one with --column "
       "length=\"Runtime\" (or the other)"},
      {{"Tape", "Volume"},
       {},
       "the columns \"Tape\" and \"Volume\" both give the tape; choose one with --column tape=\"Volume\" (or the "
       "other)"},
      {{"Title"},
       {{exchange::Field::kLength, "Minutes"}},
       "the header has no column \"Minutes\" (--column length=\"Minutes\")"},
      {{"Minutes", "minutes"},
       {{exchange::Field::kLength, "Minutes"}},
       "the header names \"Minutes\" twice (--column length=\"Minutes\")"},
      {{"Minutes"},
       {{exchange::Field::kLength, "Minutes"}, {exchange::Field::kStart, "Minutes"}},
       "the column \"Minutes\" is chosen for two fields (--column start=\"Minutes\")"},
  };
  for (const Case& c : cases) {
    exchange::Columns columns = exchange::ReadColumns(c.names, c.chosen);
    // One mistake gives one message, with no further complaints caused by it. The check is fatal
    // because the first entry is read next.
    ASSERT_EQ(columns.problems.size(), 1u) << c.problem;
    EXPECT_EQ(columns.problems[0], c.problem);
  }
  // Both columns of a pair resolved by a choice: the other is not used.
  exchange::Columns resolved = exchange::ReadColumns({"Title", "Name"}, {{exchange::Field::kTitle, "Name"}});
  EXPECT_TRUE(resolved.problems.empty());
  // The choice settles the clash that was refused above without one: "Title" is simply not used,
  // even though it is the field's own name.
  EXPECT_EQ(resolved.unused, Names{"Title"});
}

}  // namespace
