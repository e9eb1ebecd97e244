// VAR.DAT and COUNTERS.DAT: their exact text, and reading back what was written.
#include "core/data_files.h"

#include <gtest/gtest.h>

#include "core/catalogue_reader.h"
#include "core/new_catalogue.h"
#include "tests/core/data_fixture.h"

namespace {

using datatest::ExpectSameState;
using datatest::Lines;
using datatest::SampleCatalogue;

// An empty catalogue fixes the layout by position: 8 zero lines, 5 header lines, 90 tapes, 301
// show records and 14 labels, and 8 + 5 + 90 + 301 + 14 = 418.
TEST(VarDatText, EmptyCatalogueLineByLine) {
  core::Catalogue cat = core::EmptyCatalogue(3, 10, "07/04/86");
  std::string text = core::VarDatText(cat);
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 418u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");  // no end-of-file character after the last line
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], " 0 ");
  EXPECT_EQ(lines[8], " 30 ");
  EXPECT_EQ(lines[9], " 3 ");
  EXPECT_EQ(lines[10], "07/04/86");
  EXPECT_EQ(lines[11], " 10 ");
  EXPECT_EQ(lines[12], "10");
  // All 90 tapes are written, not only the 3 in use. Each record is an X at either end of the 10
  // Slots and then the free count: 1 + 10 + 1 + 2 = 14 characters.
  for (std::size_t i = 13; i < 103; ++i) EXPECT_EQ(lines[i], "X----------X10") << "line " << i + 1;
  // The table has one record more than the 300 shows it may hold. The quotes are part of the line,
  // around the 35 tildes of a vacant record.
  for (std::size_t i = 103; i < 404; ++i) EXPECT_EQ(lines[i], "\"" + std::string(35, '~') + "\"") << i + 1;
  for (int entry = 1; entry <= 14; ++entry) {
    EXPECT_EQ(lines[static_cast<std::size_t>(403 + entry)], "\"" + cat.LabelTable(entry) + "\"");
    EXPECT_FALSE(cat.LabelTable(entry).empty());
  }
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // every line ends CR LF
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

// A tape record is the capacity plus 4 characters. Up to 80 characters it stays on one line; at
// capacity 77 it has 81 and is cut after 50, which leaves 31. Each of the 90 tapes then takes a
// second line, so 418 lines become 508.
TEST(VarDatText, OneLineTapesUpTo76SlotsTwoLinesFrom77) {
  struct Case {
    int capacity;
    std::size_t lines;
    std::vector<std::size_t> tape_lines;
  } cases[] = {{74, 418, {78}}, {76, 418, {80}}, {77, 508, {50, 31}}, {80, 508, {50, 34}}, {99, 508, {50, 53}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    core::Catalogue cat = SampleCatalogue(c.capacity);
    std::vector<std::string> lines = Lines(core::VarDatText(cat));
    ASSERT_EQ(lines.size(), c.lines);
    std::size_t tape_lines = 90 * c.tape_lines.size();
    for (std::size_t i = 0; i < tape_lines; ++i) {
      EXPECT_EQ(lines[13 + i].size(), c.tape_lines[i % c.tape_lines.size()]) << "line " << 14 + i;
    }
    EXPECT_EQ(lines[13 + tape_lines], "\"" + cat.ShowTable()[0].Text() + "\"");
    core::Catalogue back;
    ASSERT_TRUE(core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back).ok());
    EXPECT_EQ(back.TapeTable()[2].size(), static_cast<std::size_t>(c.capacity + 4));
    // The fixture fills tape 2 from end to end, so its record has no free Slot and a free count of
    // 00. A wrong join of the two lines would change its length or its text.
    EXPECT_EQ(back.TapeTable()[2], "X" + std::string(static_cast<std::size_t>(c.capacity), 'X') + "X00");
  }
}

TEST(CounterFileText, OneReadingALineInTheNumberForm) {
  core::Catalogue cat = core::EmptyCatalogue(1, 74, "07/04/86");
  std::vector<std::string> lines = Lines(core::CounterFileText(cat));
  ASSERT_EQ(lines.size(), 74u);
  EXPECT_EQ(lines[0], " 41 ");
  EXPECT_EQ(lines[1], " 80 ");
  EXPECT_EQ(lines[73], " 4369 ");
  // Only the readings of the Slots of a tape, 0 with its blank in front too.
  core::Catalogue small = core::EmptyCatalogue(1, 2, "07/04/86");
  core::CounterTableEntries readings{};
  readings[1] = 41;
  // The table starts zeroed, so entry 2 gives the 0 line. Entry 0 gets no line: a tape of 2 Slots
  // has 2 readings.
  ASSERT_TRUE(small.SetCounterTable(readings));
  EXPECT_EQ(core::CounterFileText(small), " 41 \r\n 0 \r\n");
}

TEST(ReadCatalogue, GivesBackExactlyTheStateThatWasWritten) {
  for (int capacity : {1, 10, 74, 76, 77, 80, 99}) {
    SCOPED_TRACE(capacity);
    // The fixture's shows on tape 1 reach up to Slot 37, which capacities 1 and 10 cannot hold, so
    // those two use 90 empty tapes.
    core::Catalogue cat = capacity >= 36 ? SampleCatalogue(capacity) : rktest::EmptyCatalogue(90, capacity);
    core::Catalogue back;
    back.SetColourScheme(1);
    core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back);
    ASSERT_TRUE(report.ok()) << report.Text();
    ExpectSameState(back, cat);
    EXPECT_TRUE(back.ColourScheme());  // the handed-over values are not the files' business
  }
  core::Catalogue cat = SampleCatalogue(), back;
  ASSERT_TRUE(core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back).ok());
  EXPECT_EQ(back.ShowTable()[2], core::ShowRecord());
  EXPECT_EQ(back.ShowTable()[0].Title(), "Evening News" + std::string(16, ' '));
}

TEST(ReadCatalogue, ACtrlZEndOrLinesAfterTheLastItemLoadNormally) {
  core::Catalogue cat = SampleCatalogue();
  const std::string var = core::VarDatText(cat), counters = core::CounterFileText(cat);
  std::string no_final_line_end = var.substr(0, var.size() - 2);
  std::string unix_lines;
  for (char c : var)
    if (c != '\r') unix_lines += c;
  struct Case {
    const char* name;
    std::string var, counters;
  } cases[] = {
      {"Ctrl+Z after the last line", var + "\x1a", counters + "\x1a"},
      {"Ctrl+Z right after the last item", no_final_line_end + "\x1a", counters},
      {"lines after the last item", var + "more\r\n\"text\"\r\n", counters + " 12 \r\ngarbage\r\n"},
      {"no line end after the last item", no_final_line_end, counters.substr(0, counters.size() - 2)},
      {"LF line ends", unix_lines, counters},
  };
  // Each ending must give the same state as the plain files. A fresh catalogue per case keeps an
  // earlier load from standing in for a failed one.
  for (const Case& c : cases) {
    core::Catalogue back;
    core::LoadReport report = core::ReadCatalogue(c.var, c.counters, back);
    EXPECT_TRUE(report.ok()) << c.name << "\n" << report.Text();
    ExpectSameState(back, cat);
  }
}

}  // namespace
