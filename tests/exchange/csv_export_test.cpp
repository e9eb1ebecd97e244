// The CSV export read back through a small RFC 4180 reader.
#include "exchange/csv_export.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/support/rig.h"

namespace {

using rktest::AddShow;
using Rows = std::vector<std::vector<std::string>>;

// Records end with CR LF; quoted fields may hold commas, quotes (doubled) and line breaks.
Rows ReadCsv(const std::string& text) {
  // A small state machine: one character at a time goes into the field, a separator moves the
  // field to the row, and CR LF moves the row to the result. For example, a,"b""c" and CR LF give
  // one row with the fields a and b"c.
  Rows rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Two quotes in a row inside a quoted field stand for one, so this test must come before the
      // one that closes the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // Text left over means that the last record had no line end. The check is an EXPECT because an
  // ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(field.empty() && row.empty()) << "the last record is not ended by CR LF";
  return rows;
}

std::string Export(const core::Catalogue& cat) {
  std::ostringstream out;
  exchange::ExportCsv(cat, out);
  return out.str();
}

const std::vector<std::string> kHeader = {"Title",  "Category",      "Tape",        "Start", "End",
                                          "Length", "Start counter", "End counter", "Keeper"};

TEST(ExportCsv, AnEmptyCatalogueGivesTheHeaderAlone) {
  EXPECT_EQ(Export(rktest::EmptyCatalogue()),
            "Title,Category,Tape,Start,End,Length,Start counter,End counter,Keeper\r\n");
}

// Tape 12 comes after tape 5, so tapes are ordered as numbers and not as text. Trailing blanks of
// a title are dropped and leading ones kept. Only the show in category 4, Keepers, has "yes" in
// the last column.
TEST(ExportCsv, TitlesRoundTripAndRowsComeInTapeAndStartOrder) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  AddShow(cat, 12, 0, 12, "Tom, Dick and Harry", 2);
  AddShow(cat, 3, 30, 24, "Don't Look Now", 4);
  AddShow(cat, 3, 0, 19, "Trailing blanks   ", 1);
  AddShow(cat, 5, 60, 14, " Leading blank", 3);
  Rows rows = ReadCsv(Export(cat));
  // Fatal on purpose: the rows are indexed below.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], kHeader);
  // Start 0 and length 19 give 19 x 5 = 95 minutes, or 1:35, and 19 x 50 = 950 on the counter.
  EXPECT_EQ(rows[1],
            (std::vector<std::string>{"Trailing blanks", "Movies", "3", "0:00", "1:35", "1:35", "0", "950", "no"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"Don't Look Now", "Keepers", "3", "2:30", "4:30", "2:00", "1500", "2700",
                                               "yes"}));
  EXPECT_EQ(rows[3],
            (std::vector<std::string>{" Leading blank", "Music", "5", "5:00", "6:10", "1:10", "3000", "3700", "no"}));
  EXPECT_EQ(rows[4], (std::vector<std::string>{"Tom, Dick and Harry", "Series", "12", "0:00", "1:00", "1:00", "0",
                                               "600", "no"}));
}

TEST(ExportCsv, TextsComeOutAsUtf8AndQuotesAreDoubled) {
  // Category 1 named with code page 437's e acute and double quotes.
  core::Catalogue cat(12, 74, "11/20/86",
                      {" (movie)", " (series)", " Part 1", " Part 2", " (live)", " (rerun)", "Caf\x82 \"noir\"",
                       "Series", "Music", "Keepers", "MOV", "SER", "MUS", "KEEP"});
  AddShow(cat, 1, 0, 12, "Heat", 1);
  std::string text = Export(cat);
  // The raw text is checked as well as the fields read back. The field ends in three quotes: two
  // for the one in the name and one that closes the field.
  EXPECT_NE(text.find("Heat,\"Caf\xC3\xA9 \"\"noir\"\"\",1,"), std::string::npos) << text;
  Rows rows = ReadCsv(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "Caf\xC3\xA9 \"noir\"");
}

TEST(ExportCsv, LeavesTheCatalogueAsItIs) {
  core::Catalogue cat = rktest::EmptyCatalogue();
  // Tape 9 goes in before tape 1, so an export that sorted the catalogue itself would change the
  // table and be caught.
  AddShow(cat, 9, 0, 12, "Zulu");
  AddShow(cat, 1, 0, 12, "Alien");
  core::Catalogue before = cat;
  Export(cat);
  EXPECT_EQ(cat.ShowTable(), before.ShowTable());
  EXPECT_EQ(cat.SortState(), before.SortState());
}

}  // namespace
