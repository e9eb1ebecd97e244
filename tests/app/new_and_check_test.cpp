// REELKP --new and --check on a folder: an empty catalogue that loads, never
// written over an existing one, and a check that names every problem.
#include <gtest/gtest.h>

#include <sstream>

#include "app/reelkp.h"
#include "core/counter_table.h"
#include "core/data_files.h"
#include "session/catalogue_texts.h"
#include "session/data_folder_choice.h"
#include "session/load_catalogue.h"
#include "session/new_catalogue_files.h"
#include "tests/core/data_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the batch modes in a fresh folder, as the program would run there.
struct BatchFolder {
  rktest::TempFolder folder;
  // Members are initialised in the order they are declared, so this holds the old working
  // directory before the constructor's body moves into the folder.
  fs::path before = fs::current_path();
  std::ostringstream out, err;
  BatchFolder() { fs::current_path(folder.path()); }
  // The destructor's body runs before the members are destroyed, so the process has left the
  // folder by the time TempFolder's own destructor runs.
  ~BatchFolder() { fs::current_path(before); }

  // Takes the arguments through ParseOptions as a command line would, then hands the options to
  // RunBatch. Both streams are emptied first, so a test that calls this twice compares the text of
  // the last call alone. A refused command line fails the test but does not stop it: RunBatch
  // still runs with whatever options were set.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    app::Options options;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(args, options, error)) << error;
    return app::RunBatch(options, out, err);
  }
};

TEST(NewCatalogue, CreatesBothFilesOfACatalogueThatLoads) {
  struct Case {
    int tapes, capacity;
  } cases[] = {{1, 1}, {12, 74}, {90, 99}, {40, 77}};
  for (const Case& c : cases) {
    BatchFolder b;
    ASSERT_EQ(b.Run({"--new", std::to_string(c.tapes), std::to_string(c.capacity)}), 0) << b.err.str();
    EXPECT_EQ(b.out.str(), "Created an empty catalogue of " + std::to_string(c.tapes) + " tapes of " +
                               std::to_string(c.capacity) + " Slots in " + b.folder.path().string() + ".\n");
    // The new files are read back by the loader as well as by --check below, so the numbers asked
    // for are compared with what the files really hold.
    core::Catalogue cat;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(b.folder.path(), b.folder.path()), cat);
    ASSERT_TRUE(report.ok()) << report.Text();
    EXPECT_EQ(cat.TapesInUse(), c.tapes);
    EXPECT_EQ(cat.TapeCapacity(), c.capacity);
    // The reading at the last Slot is 4369 for each capacity in the table, 1 as well as 99, so the
    // end of a new counter table does not depend on the capacity.
    EXPECT_EQ(cat.CounterTable(c.capacity), 4369);
    EXPECT_EQ(b.Run({"--check"}), 0) << b.err.str();
    EXPECT_EQ(b.out.str(), "VAR.DAT and COUNTERS.DAT are sound.\n");
  }
}

TEST(NewCatalogue, RefusesToOverwriteEitherFile) {
  struct Case {
    // One file of the pair is enough for a refusal, and its name counts in any of these spellings:
    // var.dat stands in the way of VAR.DAT even where the file system keeps the two apart. The
    // message gives the name as it is on disk.
    const char* existing;
  } cases[] = {{"VAR.DAT"}, {"COUNTERS.DAT"}, {"var.dat"}, {"Counters.dat"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    BatchFolder b;
    rktest::WriteFile(b.folder / c.existing, "precious\r\n");
    EXPECT_EQ(b.Run({"--new", "10", "74"}), 1);
    EXPECT_EQ(b.err.str(), "REELKP: " + std::string(c.existing) + " already exists in " + b.folder.path().string() +
                               "; nothing was written\n");
    EXPECT_EQ(rktest::ReadFile(b.folder / c.existing), "precious\r\n");
    // A single entry left in the folder shows that neither the other data file nor a half-made one
    // stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(b.folder.path()), fs::directory_iterator()), 1);
  }
  BatchFolder b;  // a link to nowhere counts as a file too: writing would follow it
  fs::create_symlink(b.folder / "gone" / "VAR.DAT", b.folder / "VAR.DAT");
  EXPECT_EQ(b.Run({"--new", "10", "74"}), 1);
  // fs::exists follows links and would call the dangling VAR.DAT absent, whether or not it was
  // refused. COUNTERS.DAT is therefore the file that shows nothing was written.
  EXPECT_FALSE(fs::exists(b.folder / "COUNTERS.DAT"));
}

TEST(Check, ListsEveryProblemWithFileAndLineAndFails) {
  BatchFolder b;
  core::Catalogue cat = datatest::SampleCatalogue();
  std::vector<std::string> var = datatest::Lines(core::VarDatText(cat));
  var[9] = " 0 ";       // line 10: no tapes in use
  var[410] = "Movies";  // line 411: label without its quotes
  rktest::WriteFile(b.folder / "VAR.DAT", datatest::Joined(var));
  rktest::WriteFile(b.folder / "COUNTERS.DAT", " 1 \r\n");
  EXPECT_EQ(b.Run({"--check"}), 1);
  EXPECT_EQ(b.out.str(), "");
  EXPECT_EQ(b.err.str(),
            "VAR.DAT line 10: the number of tapes in use must be 1 to 90, not 0\n"
            "VAR.DAT line 411: label 7: expected a text in double quotes, found \"Movies\"\n"
            "COUNTERS.DAT line 2: the file ends early: counter reading 2 is missing\n");
}

TEST(Check, NamesAMissingFile) {
  BatchFolder b;
  std::string where = b.folder.path().string();
  // VAR.DAT is sound here, so the missing file is reported as a problem of its own. Advice on
  // starting a catalogue is for a folder that has neither file, as the next test shows.
  rktest::WriteFile(b.folder / "VAR.DAT", core::VarDatText(datatest::SampleCatalogue()));
  EXPECT_EQ(b.Run({"--check"}), 1);
  EXPECT_EQ(b.err.str(), "COUNTERS.DAT: the file is missing from " + where + "\n");
}

// With neither file there, every way in says where it looked and how to start
// a catalogue there.
TEST(Check, AFolderWithoutACatalogueSaysHowToStartOne) {
  BatchFolder b;
  std::string where = b.folder.path().string();
  // One text serves all three ways in below, so they cannot drift apart. Its example agrees with
  // itself: 6:10 is 370 minutes, which over 74 Slots makes 5 minutes each.
  std::string expected = "REELKP: there is no catalogue in " + where +
                         " (no VAR.DAT, no COUNTERS.DAT).\n"
                         "To start one there: REELKP --data-dir " +
                         where +
                         " --new TAPES CAPACITY, for example\n"
                         "--new 12 74 (12 tapes of 74 Slots, 6:10 each). To use another folder:\n"
                         "REELKP --data-dir DIR, or RK_DATA_DIR=DIR.\n";
  EXPECT_EQ(b.Run({"--check"}), 1);
  EXPECT_EQ(b.err.str(), expected);
  EXPECT_EQ(b.Run({"--export-csv", "out.csv"}), 1);
  EXPECT_EQ(b.err.str(), expected);
  // A report made by hand, naming VAR.DAT alone, still gets the full advice, because neither file
  // is in the folder.
  core::LoadReport report;
  report.problems.push_back({"VAR.DAT", 0, "the file is missing from " + where});
  EXPECT_EQ(session::CannotReadText(report, b.folder.path()), expected);
  // The report stays the same and the folder changes: once a VAR.DAT is there, even a damaged one,
  // the answer turns into the list of problems. CannotReadText thus looks at the folder itself,
  // and nobody is told to start a new catalogue beside a damaged one.
  rktest::WriteFile(b.folder / "VAR.DAT", "damaged\r\n");
  EXPECT_EQ(session::CannotReadText(report, b.folder.path()),
            "REELKP: the catalogue cannot be read; nothing has been written.\n" + report.Text());
}

// Where REELKP finds no catalogue it says where it looked and why there, and
// points to the main menu's catalogue where there is one rather than advise
// starting another.
TEST(Check, NoCatalogueNamesTheFolderAndTheRuleAndTheMainMenusCatalogue) {
  BatchFolder b;
  const fs::path empty = b.folder / "empty", menu = b.folder / "menu";
  fs::create_directories(empty);
  fs::create_directories(menu);
  // NewCatalogue returns the reason for a failure, so an empty text means that both files were
  // made.
  ASSERT_EQ(session::NewCatalogue(menu, 12, 74), "");
  const std::string text = session::NoCatalogueThereText({empty, platform::FolderFrom::kEnvironment}, menu);
  EXPECT_EQ(text, "REELKP: there is no catalogue in " + empty.string() +
                      " (no VAR.DAT, no COUNTERS.DAT),\nnamed by RK_DATA_DIR.\nThe main menu's catalogue is in " +
                      menu.string() + ":\nREELKP --data-dir " + menu.string() + " uses it.\n");
  // The folder looked in is the main menu's own, so there is no other catalogue to point to and
  // the general advice is given instead.
  const std::string none = session::NoCatalogueThereText({empty, platform::FolderFrom::kDefault}, empty);
  EXPECT_NE(none.find("there is no catalogue in " + empty.string()), std::string::npos) << none;
  EXPECT_NE(none.find("the main menu's data folder"), std::string::npos) << none;
  EXPECT_NE(none.find("REELKP --data-dir DIR, or RK_DATA_DIR=DIR"), std::string::npos) << none;
  // An empty text means that the folder does hold a catalogue and there is nothing to say.
  EXPECT_EQ(session::NoCatalogueThereText({menu, platform::FolderFrom::kOption}, menu), "");

  // The folder comes from outside (RK_DATA_DIR, --data-dir): its escapes are
  // shown in caret form wherever the text names it.
  const fs::path odd = b.folder / "\x1b[2J", odd_menu = b.folder / "menu\x1b]0;x\x07";
  fs::create_directories(odd);
  fs::create_directories(odd_menu);
  ASSERT_EQ(session::NewCatalogue(odd_menu, 12, 74), "");
  // The three texts cover the branch that names the menu's catalogue, where both folder names
  // carry escapes, the branch that finds none there, and the shorter text without a rule.
  for (const std::string& said : {session::NoCatalogueThereText({odd, platform::FolderFrom::kEnvironment}, odd_menu),
                                  session::NoCatalogueThereText({odd, platform::FolderFrom::kEnvironment}, empty),
                                  session::NoCatalogueText(odd)}) {
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\x07'), std::string::npos) << said;
    // ESC is shown as ^[ and the name goes on with [2J, hence the two brackets. Finding it after a
    // slash proves that the folder was named, not merely that its escapes were dropped.
    EXPECT_NE(said.find("/^[[2J"), std::string::npos) << said;
  }
}

}  // namespace
