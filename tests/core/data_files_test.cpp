// VAR.DAT and COUNTERS.DAT: their exact text, and reading back what was written.
#include "core/data_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/catalogue_reader.h"
#include "core/new_catalogue.h"
#include "session/load_catalogue.h"
#include "tests/core/data_fixture.h"

namespace {

using datatest::Lines;
using datatest::SampleCatalogue;

void ExpectSameState(const core::Catalogue& a, const core::Catalogue& b) {
  EXPECT_EQ(a.ShowTable(), b.ShowTable());
  EXPECT_EQ(a.TapeTable(), b.TapeTable());
  EXPECT_EQ(a.LabelTable(), b.LabelTable());
  EXPECT_EQ(a.CounterTable(), b.CounterTable());
  EXPECT_EQ(a.CategoryCount(), b.CategoryCount());
  EXPECT_EQ(a.CategorySlots(), b.CategorySlots());
  EXPECT_EQ(a.FreeSlotTotal(), b.FreeSlotTotal());
  EXPECT_EQ(a.TapesInUse(), b.TapesInUse());
  EXPECT_EQ(a.TapeCapacity(), b.TapeCapacity());
  EXPECT_EQ(a.EmptyTapeText(), b.EmptyTapeText());
  EXPECT_EQ(a.CurrentDate(), b.CurrentDate());
}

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
  for (std::size_t i = 13; i < 103; ++i) EXPECT_EQ(lines[i], "X----------X10") << "line " << i + 1;
  for (std::size_t i = 103; i < 404; ++i) EXPECT_EQ(lines[i], "\"" + std::string(35, '~') + "\"") << i + 1;
  for (int entry = 1; entry <= 14; ++entry) {
    EXPECT_EQ(lines[static_cast<std::size_t>(403 + entry)], "\"" + cat.LabelTable(entry) + "\"");
    EXPECT_FALSE(cat.LabelTable(entry).empty());
  }
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // every line ends CR LF
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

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
  ASSERT_TRUE(small.SetCounterTable(readings));
  EXPECT_EQ(core::CounterFileText(small), " 41 \r\n 0 \r\n");
}

TEST(ReadCatalogue, GivesBackExactlyTheStateThatWasWritten) {
  for (int capacity : {1, 10, 74, 76, 77, 80, 99}) {
    SCOPED_TRACE(capacity);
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
  for (const Case& c : cases) {
    core::Catalogue back;
    core::LoadReport report = core::ReadCatalogue(c.var, c.counters, back);
    EXPECT_TRUE(report.ok()) << c.name << "\n" << report.Text();
    ExpectSameState(back, cat);
  }
}

TEST(LoadCatalogue, ReadsBothFilesFromTheCurrentFolderWhateverTheirCase) {
  rktest::TempFolder folder;
  core::Catalogue cat = SampleCatalogue();
  rktest::WriteFile(folder / "var.dat", core::VarDatText(cat));
  rktest::WriteFile(folder / "Counters.Dat", core::CounterFileText(cat));
  core::Catalogue back;
  core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
  ASSERT_TRUE(report.ok()) << report.Text();
  ExpectSameState(back, cat);
}

TEST(LoadCatalogue, NamesAMissingOrUnreadableFile) {
  core::Catalogue cat = SampleCatalogue();
  struct Case {
    bool var, counters;
    bool var_is_folder;
    std::vector<std::string> want;
  } cases[] = {
      {false, true, false, {"VAR.DAT: the file is missing"}},
      {true, false, false, {"COUNTERS.DAT: the file is missing"}},
      {false, false, false, {"VAR.DAT: the file is missing", "COUNTERS.DAT: the file is missing"}},
      {false, true, true, {"VAR.DAT: this is not an ordinary file"}},
  };
  for (const Case& c : cases) {
    rktest::TempFolder folder;
    if (c.var) rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    if (c.var_is_folder) std::filesystem::create_directory(folder / "VAR.DAT");
    if (c.counters) rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
    core::Catalogue back;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
    ASSERT_EQ(report.problems.size(), c.want.size()) << report.Text();
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(report.problems[i].Text().rfind(c.want[i], 0), 0u) << report.Text();
    }
  }
}

// What stands in a data file's place is named for what it is: a twin that
// differs only in case, a loop of links, a link to nothing.
TEST(LoadCatalogue, NamesWhatStandsInAFilesPlace) {
  core::Catalogue cat = SampleCatalogue();
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string says;
  } cases[] = {
      {"a lower-case twin of VAR.DAT", [&](const fs::path& f) { rktest::WriteFile(f / "var.dat", "a CSV export"); },
       "VAR.DAT: more than one file answers to this name: VAR.DAT and var.dat; keep the right one and move the "
       "other away\n"},
      {"two twins of COUNTERS.DAT",
       [&](const fs::path& f) {
         rktest::WriteFile(f / "counters.dat", "1");
         rktest::WriteFile(f / "Counters.Dat", "2");
       },
       "COUNTERS.DAT: more than one file answers to this name: COUNTERS.DAT, Counters.Dat and counters.dat; keep "
       "the right one and move the other away\n"},
      {"a loop of links",
       [&](const fs::path& f) {
         fs::remove(f / "VAR.DAT");
         fs::create_symlink("VAR.DAT", f / "VAR.DAT");
       },
       "VAR.DAT: it is a loop of symbolic links that leads to no file\n"},
      {"a link to nothing",
       [&](const fs::path& f) {
         fs::remove(f / "COUNTERS.DAT");
         fs::create_symlink("/nowhere/COUNTERS.DAT", f / "COUNTERS.DAT");
       },
       "COUNTERS.DAT: it is a symbolic link to /nowhere/COUNTERS.DAT, which does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
    c.make(folder.path());
    core::Catalogue back;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), back);
    EXPECT_EQ(report.Text(), c.says);
  }
}

}  // namespace
