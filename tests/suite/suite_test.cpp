// The main menu on the headless console: the first run, the menu's keys, the
// values handed to REELKP, and a damaged catalogue left alone.
#include "suite/suite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "platform/system/file_pair.h"
#include "platform/system/folder_lock.h"
#include "session/load_catalogue.h"
#include "session/new_catalogue_files.h"
#include "suite/first_run.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

// Stands in for the moment the menu's process would become another program. A real replacement
// that succeeds does not come back, so FakePrograms::Replace throws this to unwind out of
// suite::RunSuite, and MainMenu::Run catches it and reports kReplaced.
struct Replaced {};

// The programs as the menu starts them, recorded; a replacing start ends the run.
struct FakePrograms : suite::Programs {
  // The command is recorded before the throw, so a test can read it afterwards in either case. A
  // non-empty replace_problem is returned instead of thrown, as the reason for a failed start, and
  // the menu then goes on running.
  std::string Replace(const Command& command) override {
    replaced.push_back(command);
    if (replace_problem.empty()) throw Replaced();
    return replace_problem;
  }
  // The command is recorded, then on_run plays the child's part, such as leaving a file in the
  // data folder. The menu sees its effects as soon as this returns.
  platform::ChildEnd Run(const Command& command) override {
    ran.push_back(command);
    if (on_run) on_run(command);
    return {0, ""};
  }
  // Unlike Replace, this comes back to the menu whether or not it succeeds. An empty start_problem
  // means that the program was started.
  std::string Start(const Command& command) override {
    started.push_back(command);
    return start_problem;
  }
  // These lists grow over all the runs of one test. A test that compares a whole list after a
  // second run must clear it first or look only at its last entry.
  std::vector<Command> replaced, ran, started;
  std::string replace_problem, start_problem;
  std::function<void(const Command&)> on_run;
};

// Each test types a script, lets suite::RunSuite work on the headless console until it leaves, is
// replaced or wants a key that was not typed, and then looks at the screen, the recorded commands
// and the files in a temporary data folder.
class MainMenu : public ::testing::Test {
 protected:
  // kScriptExhausted is no failure: the menu or a question was waiting for another key when the
  // script ran out. Tests end a script early on purpose, so that the screen of that moment can be
  // examined.
  enum class End { kLeft, kReplaced, kScriptExhausted };

  // The program paths are mere names, since FakePrograms starts nothing, but they must not be
  // empty: an empty path means that the program was not found. The opener is left unset, which
  // stands for a machine without a desktop.
  void SetUp() override {
    fs::create_directory(Data());
    setup.data_folder = Data();
    setup.paths.reelkp = "/suite/REELKP";
    setup.paths.logo = "/suite/logo";
    setup.paths.install = "/suite/install";
    setup.printer.description = "none";
    // The display set-up as install would make it: "y" for colour.
    programs.on_run = [this](const Command& command) {
      // Only install leaves something behind. The answer is read when install is run, not here in
      // the set-up, so a test may still change display_answer before its Run. With "COLOR" the
      // next start of REELKP gets 1 as its first argument.
      if (command[0] == "/suite/install") rktest::WriteFile(Data() / "RKCON.VID", display_answer + "\r\n");
    };
  }

  fs::path Data() const { return folder_ / "data"; }

  // Each call starts RunSuite afresh on the same console, data folder and recorded lists, so what
  // one run left is there for the next. The status is set only when RunSuite returns; after the
  // other two ends it keeps its earlier value.
  End Run(const std::string& script) {
    rig.headless.Type(script);
    try {
      status = suite::RunSuite(rig.con, setup, programs);
      return End::kLeft;
    } catch (const Replaced&) {
      return End::kReplaced;
    } catch (const platform::headless::ScriptExhausted&) {
      return End::kScriptExhausted;
    }
  }

  // With a catalogue in place RunSuite goes to the menu and skips the questions of the first run.
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void MakeCatalogue() { ASSERT_EQ(session::NewCatalogue(Data(), 12, 74), ""); }

  // Must stay declared before rig: members are built in this order and rig takes the folder's
  // path. They are destroyed in the reverse order, so the folder outlives the console that uses
  // it.
  rktest::TempFolder folder_;
  rktest::Rig rig{folder_.path()};
  FakePrograms programs;
  suite::SuiteSetup setup;
  std::string display_answer = "COLOR";
  // Starts at a value that no test expects, so a status of 0 can only come from a RunSuite that
  // returned.
  int status = -1;
};

// The script traced: 95 is refused and 12 taken for the tapes, 0 and 100 are refused and 74 taken
// for the Slots, x answers the message about the new catalogue, install runs, and 1 opens the
// catalogue.
TEST_F(MainMenu, FirstRunMakesTheCatalogueThenSetsUpTheDisplayThenTheCatalogueOpensInColour) {
  // 95 tapes and 0 Slots are out of range and asked again.
  EXPECT_EQ(Run("95{RET}12{RET}0{RET}100{RET}74{RET}x1"), End::kReplaced);
  // Reading the files back with the session's own loader shows that the first run wrote a
  // catalogue that can be opened, not just that the screen said so.
  core::Catalogue cat;
  ASSERT_TRUE(session::LoadCatalogue(platform::Drive(Data(), Data()), cat).ok());
  EXPECT_EQ(cat.TapesInUse(), 12);
  EXPECT_EQ(cat.TapeCapacity(), 74);
  EXPECT_EQ(rig.headless.speaker.Tones(), 3) << "one error tone for each answer out of range";
  EXPECT_EQ(programs.ran, (std::vector<Command>{{"/suite/install"}})) << "install after the first run";
  // The first argument is the colour scheme, 1 because the install of this run wrote COLOR. The
  // second is PrinterPresent, which this test leaves unset.
  EXPECT_EQ(programs.replaced, (std::vector<Command>{{"/suite/REELKP", "1", "0"}}));
}

TEST_F(MainMenu, TheFirstRunNamesTheFolderAndTheCommonLengths) {
  // Only the first question is answered, so the run stops at the second with both on the screen.
  EXPECT_EQ(Run("3{RET}"), End::kScriptExhausted);
  using rktest::Centred;
  rktest::ExpectScreen(rig, {{2, Centred(" * The Reelkeeper * ")},
                             {5, Centred("There is no catalogue in the data folder")},
                             {6, Centred(Data().string())},
                             {8, Centred("A new, empty catalogue will be started there.")},
                             {9, Centred("RETURN alone leaves without starting one.")},
                             {12, rktest::At(20, "How many tapes (1 to 90)? 3")},
                             {14, Centred("The length of each tape in Slots of five minutes, for example")},
                             {15, Centred("24 for 2:00    36 for 3:00    48 for 4:00    74 for 6:10")},
                             {17, rktest::At(20, "How many Slots on each tape (1 to 99)?")}});
}

// The first run says what it made, the length of a tape as H:MM.
TEST_F(MainMenu, TheFirstRunSaysTheLengthOfATapeAsHoursAndMinutes) {
  // A Slot is five minutes: 74 Slots are 370 minutes, or 6:10, and 73 are 365, or 6:05. One Slot
  // checks the leading zero of the minutes and 12 the full hour. A single tape is said in the
  // singular.
  struct Case {
    std::string script, said;
  } cases[] = {
      {"12{RET}74{RET}", "A catalogue of 12 tapes of 74 Slots (6:10) has been started."},
      {"1{RET}73{RET}", "A catalogue of 1 tape of 73 Slots (6:05) has been started."},
      {"2{RET}1{RET}", "A catalogue of 2 tapes of 1 Slots (0:05) has been started."},
      {"2{RET}12{RET}", "A catalogue of 2 tapes of 12 Slots (1:00) has been started."},
  };
  for (const Case& c : cases) {
    // The catalogue of the case before must go, or RunSuite would show the menu and take the
    // answers for menu keys.
    for (const auto& file : fs::directory_iterator(Data())) fs::remove_all(file.path());
    EXPECT_EQ(Run(c.script), End::kScriptExhausted) << c.script;
    std::string row = rig.headless.screen.RowText(20);
    // The blanks at the end of the row are cut off, while those in front stay, since they show the
    // centring. For a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the
    // comparison gets an empty string.
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), rktest::Centred(c.said)) << c.script;
  }
}

TEST_F(MainMenu, ReturnAloneLeavesTheFirstRunWithoutMakingAnything) {
  // The second script gives a good number of tapes and leaves at the question about Slots. Nothing
  // may be written before both answers are in.
  for (const char* script : {"{RET}", "5{RET}{RET}"}) {
    EXPECT_EQ(Run(script), End::kLeft) << script;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::is_empty(Data())) << script;
    EXPECT_TRUE(programs.ran.empty() && programs.replaced.empty());
  }
}

// A display file alone does not count as a catalogue, so the questions are still asked. The file
// is found under its lower-case name, and MONO gives 0 as the first argument.
TEST_F(MainMenu, AnEarlierDisplaySetUpIsKeptAfterTheFirstRun) {
  rktest::WriteFile(Data() / "rkcon.vid", "MONO\r\n");
  EXPECT_EQ(Run("2{RET}24{RET}x1"), End::kReplaced);
  EXPECT_TRUE(programs.ran.empty()) << "install is not run again";
  EXPECT_EQ(programs.replaced, (std::vector<Command>{{"/suite/REELKP", "0", "0"}}));
}

TEST_F(MainMenu, TheDigitsStartTheProgramsAndOtherKeysAreIgnored) {
  MakeCatalogue();
  setup.printer.PrinterPresent = 1;
  // The first four keys mean nothing to the menu. Then 3 runs install as a child, which writes the
  // display file, and the 1 in the same run already hands over the new colour scheme: the file is
  // looked at again after install.
  EXPECT_EQ(Run("x7{F1}{UP}3x1"), End::kReplaced);
  EXPECT_EQ(programs.ran, (std::vector<Command>{{"/suite/install"}}));
  EXPECT_EQ(programs.replaced, (std::vector<Command>{{"/suite/REELKP", "1", "1"}}));
  EXPECT_EQ(rig.headless.speaker.sounds.size(), 0u) << "an ignored key makes no sound";

  // The entry for REELKP from the run before is still in the list, so only the last one is
  // compared. The title show gets no arguments.
  EXPECT_EQ(Run("2"), End::kReplaced);
  EXPECT_EQ(programs.replaced.back(), Command{"/suite/logo"});
}

TEST_F(MainMenu, ZeroEscapeQAndF10Leave) {
  MakeCatalogue();
  for (const char* key : {"0", "{ESC}", "q", "{F10}"}) {
    // Reset for each key, or the 0 of the key before would pass for this one's.
    status = -1;
    EXPECT_EQ(Run(key), End::kLeft) << key;
    EXPECT_EQ(status, 0) << key;
  }
  EXPECT_TRUE(programs.replaced.empty());
}

TEST_F(MainMenu, TheMenuTellsTheFolderTheDisplayAndThePrinter) {
  MakeCatalogue();
  // The menu prints this text as it stands.
  setup.printer.description = "the default print queue (lp)";
  // With no key typed the run ends at the menu's first wait, after the whole menu has been drawn.
  // The new catalogue has no display file yet, which is why row 20 says that the display is not
  // set up.
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  using rktest::Centred;
  rktest::ExpectScreen(rig, {{2, Centred(" * The Reelkeeper * ")},
                             {3, Centred(" *   MAIN  MENU   * ")},
                             {5, rktest::At(30, "1. CATALOGUE of tapes")},
                             {7, rktest::At(30, "2. TITLE show")},
                             {9, rktest::At(30, "3. DISPLAY set-up")},
                             {11, rktest::At(30, "4. PRINT labels and lists as PDF")},
                             {13, rktest::At(30, "5. SHOW the library in the browser")},
                             {15, rktest::At(30, "0. LEAVE The Reelkeeper")},
                             {17, Centred("Data folder: " + Data().string())},
                             {20, Centred("Display: not set up yet (3 sets it up); shown without colours")},
                             {21, Centred("Printouts go to the default print queue (lp)")},
                             {22, Centred("Press a digit; Escape, q or F10 leaves.")}});
  EXPECT_FALSE(rig.headless.screen.CursorVisible());
}

// One file of the two, under either case of its name, is enough to keep the first run from
// starting. REELKP is then run as a child and not as a replacement, so the menu is back on the
// screen after its report.
TEST_F(MainMenu, ADamagedCatalogueIsNeverReplacedAndREELKPReportsIt) {
  for (const char* only : {"VAR.DAT", "counters.dat"}) {
    fs::remove_all(Data());
    fs::create_directory(Data());
    rktest::WriteFile(Data() / only, "not a catalogue\r\n");
    programs.ran.clear();
    EXPECT_EQ(Run("1"), End::kScriptExhausted) << only;
    EXPECT_TRUE(rig.Shows("The catalogue cannot be read: 1 shows why.")) << rig.Screen();
    EXPECT_EQ(programs.ran, (std::vector<Command>{{"/suite/REELKP", "0", "0"}})) << "REELKP reports, as a child";
    EXPECT_TRUE(programs.replaced.empty());
    EXPECT_EQ(rktest::ReadFile(Data() / only), "not a catalogue\r\n");
    // The planted file is still alone in the folder: neither the menu's look at the catalogue nor
    // the key 1 added a second data file or left anything else beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 1) << only;
  }
}

TEST_F(MainMenu, ACatalogueOpenElsewhereOrAProgramThatCannotStartIsSaidAndTheMenuComesBack) {
  MakeCatalogue();
  {
    // Held only to the end of this block, so that the runs below find the catalogue free again.
    platform::FolderLock other(Data());
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(Run("1"), End::kScriptExhausted);
    EXPECT_TRUE(rig.Shows("open in another REELKP")) << rig.Screen();
  }
  EXPECT_EQ(Run("x"), End::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("1. CATALOGUE of tapes")) << "the menu after a key";

  // From here Replace returns this text instead of throwing, so the run goes on to the message and
  // ends for want of a key, not as kReplaced.
  programs.replace_problem = "Permission denied";
  EXPECT_EQ(Run("x1"), End::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("REELKP could not be started:")) << rig.Screen();
  EXPECT_TRUE(rig.Shows("Permission denied"));
}

// A missing program is told with where it was looked for: REELKP beside the
// main menu and on PATH, logo and install in the folder of the menu's programs;
// and where one was passed over, since another user may change it.
TEST_F(MainMenu, AMissingProgramIsToldWithWhereItWasLookedFor) {
  using rktest::Centred;
  MakeCatalogue();
  setup.paths.libexec = "/suite/libexec/reelkeeper";
  struct Case {
    const char* key;
    // A pointer to a member lets one loop empty a different path in each case.
    fs::path suite::ProgramPaths::*path;
    std::string first, second;
  } cases[] = {
      {"1", &suite::ProgramPaths::reelkp, "The program REELKP was found neither beside reelkeeper", "nor on PATH."},
      {"2", &suite::ProgramPaths::logo, "The program logo was not found in", "/suite/libexec/reelkeeper."},
      {"3", &suite::ProgramPaths::install, "The program install was not found in", "/suite/libexec/reelkeeper."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Put back at the end of the round, so that each case misses one program only.
    suite::ProgramPaths kept = setup.paths;
    setup.paths.*c.path = fs::path();
    EXPECT_EQ(Run(c.key), End::kScriptExhausted);
    rktest::ExpectScreen(rig, {{10, Centred(c.first)},
                               {11, Centred(c.second)},
                               {12, Centred("Run reelkeeper from the build folder or where it was installed.")},
                               {24, rktest::kKeyPrompt}});
    EXPECT_TRUE(programs.replaced.empty());
    EXPECT_TRUE(programs.ran.empty());
    EXPECT_EQ(Run("x"), End::kScriptExhausted);
    EXPECT_TRUE(rig.Shows("1. CATALOGUE of tapes")) << "the menu after a key";
    setup.paths = kept;
  }
  // With a folder passed over, two more lines come between where the program was looked for and
  // the closing advice, which moves from row 12 to row 14.
  setup.paths.logo = fs::path();
  setup.paths.passed_over = {"/tmp/build"};
  EXPECT_EQ(Run("2"), End::kScriptExhausted);
  rktest::ExpectScreen(rig, {{10, Centred("The program logo was not found in")},
                             {11, Centred("/suite/libexec/reelkeeper.")},
                             {12, Centred("Passed over, since another user may change it:")},
                             {13, Centred("/tmp/build")},
                             {14, Centred("Run reelkeeper from the build folder or where it was installed.")},
                             {24, rktest::kKeyPrompt}});
}

// The menu looks at the catalogue under the lock REELKP takes: a folder of
// links to a catalogue open in another REELKP is said on the menu's screen,
// and nothing is started.
TEST_F(MainMenu, ACatalogueOpenElsewhereThroughLinksIsSaid) {
  rktest::TempFolder real;
  ASSERT_EQ(session::NewCatalogue(real.path(), 12, 74), "");
  for (const char* name : {"VAR.DAT", "COUNTERS.DAT"}) fs::create_symlink(real / name, Data() / name);
  // The lock is taken for the real folder and its files, while the menu is given the folder of
  // links. It can notice the other holder only by following the links to the files behind them.
  platform::FolderLock other(real.path(), session::DataFilePaths(real.path()));
  ASSERT_TRUE(other.ok());
  // The lock is already tried when the menu is drawn, so row 18 tells of it before any key is
  // pressed.
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_EQ(rig.Row(18), rktest::Centred("The catalogue is open in another REELKP just now."));
  EXPECT_EQ(Run("1"), End::kScriptExhausted);
  using rktest::Centred;
  rktest::ExpectScreen(rig, {{10, Centred("The catalogue's files are links into")},
                             {11, Centred(real.path().string())},
                             {12, Centred("where the catalogue is open in another REELKP already;")},
                             {13, Centred("close that one first.")},
                             {24, rktest::kKeyPrompt}});
  EXPECT_TRUE(programs.replaced.empty());
  EXPECT_TRUE(programs.ran.empty());
}

// An update of both files cut short between its renames (here the making of
// the catalogue) is completed as REELKP's start would, and the catalogue opens.
TEST_F(MainMenu, APairCutShortIsCompletedBeforeTheCatalogueIsLookedAt) {
  core::Catalogue made = core::EmptyCatalogue(12, 74, "07/04/86");
  rktest::FaultyFileOps ops;
  // The first rename puts the record in place, the second VAR.DAT, and the third fails. The folder
  // is left with the record and VAR.DAT but without COUNTERS.DAT.
  ops.FailAt(rktest::FaultyFileOps::kRename, 3, EIO);  // COUNTERS.DAT's, after the record's and VAR.DAT's
  platform::PairResult cut =
      platform::SavePair(ops, Data() / "VAR.DAT.pair", Data() / "VAR.DAT", core::VarDatText(made),
                         Data() / "COUNTERS.DAT", core::CounterFileText(made));
  // Without a pending record there would be nothing to complete, and the checks below would say
  // nothing about recovery.
  ASSERT_TRUE(cut.pending);
  // Drawing the menu is enough to complete the pair: no key is typed, yet COUNTERS.DAT then holds
  // its full text and the record is gone.
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_FALSE(rig.Shows("cannot be read")) << rig.Screen();
  EXPECT_EQ(rktest::ReadFile(Data() / "COUNTERS.DAT"), core::CounterFileText(made));
  EXPECT_FALSE(fs::exists(Data() / "VAR.DAT.pair"));
  EXPECT_EQ(Run("1"), End::kReplaced);
  EXPECT_EQ(programs.replaced, (std::vector<Command>{{"/suite/REELKP", "0", "0"}}));
}

// Both ends of the range belong to it: 1 and 90 are taken, 0 and 91 are not. Blanks around the
// number are allowed, but nothing else may follow it. The last case is too large for a 32-bit int
// and must be refused, not wrapped into some other number.
TEST(WholeNumber, TakesOnlyAWholeNumberInItsRange) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"12", 12},
               {" 7 ", 7},
               {"1", 1},
               {"90", 90},
               {"0", std::nullopt},
               {"91", std::nullopt},
               {"12 tapes", std::nullopt},
               {"1.5", std::nullopt},
               {"-3", std::nullopt},
               {"", std::nullopt},
               {"x", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(suite::WholeNumber(c.text, 1, 90), c.value) << c.text;
}

// A data folder that anyone may write in, or that another user owns, is
// said on the menu: what is planted there could be taken for the user's own.
TEST_F(MainMenu, AFolderOthersMayChangeIsSaid) {
  MakeCatalogue();
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  // The same folder before its mode is changed: row 19 stays blank unless there is something to
  // say.
  EXPECT_EQ(rig.Row(19), "");
  fs::permissions(Data(), fs::perms(0777));
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_EQ(rig.Row(19), rktest::Centred("Anyone may write in this folder (mode 0777) and plant files there."));
}

TEST_F(MainMenu, AFolderOfAnotherUsersIsSaid) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving the folder away needs root; this test runs in CI as root";
  MakeCatalogue();
  // Both conditions hold at first, and one sentence tells them together. Going back to 0755 below
  // leaves only the owner to be told.
  fs::permissions(Data(), fs::perms(0777));
  ASSERT_EQ(::chown(Data().c_str(), 4001, 4001), 0);
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_EQ(rig.Row(19), rktest::Centred("This folder belongs to 4001, and anyone may write in it (mode 0777)."));
  fs::permissions(Data(), fs::perms(0755));
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_EQ(rig.Row(19), rktest::Centred("This folder belongs to 4001, not to you."));
}

}  // namespace

namespace {

// After 4 a second digit picks the printout, and the folder is typed up to the return. An empty
// answer means the data folder, blanks around a name are dropped, a relative name is taken from
// the data folder, and an absolute one stands as it is. The file's name is added by the menu.
TEST_F(MainMenu, PrintAsksWhichAndWhereThenHasREELKPWriteIt) {
  MakeCatalogue();
  fs::create_directory(Data() / "out");
  struct Case {
    std::string script;
    Command command;  // empty: nothing run
  } cases[] = {
      {"41\r", {"/suite/REELKP", "--pdf", "labels", (Data() / "labels.pdf").string()}},
      {"42  out  \r",
       {"/suite/REELKP", "--pdf", "labels", (Data() / "out/labels.pdf").string(), "--sheet", "letter-10"}},
      {"43" + (Data() / "out").string() + "\r",
       {"/suite/REELKP", "--pdf", "list", (Data() / "out/show-list.pdf").string()}},
      {"44\r", {"/suite/REELKP", "--pdf", "tapes", (Data() / "tape-list.pdf").string()}},
      {"4x", {}},
      {"41\x1b", {}},
      {"41nowhere\r", {}},
  };
  for (const Case& c : cases) {
    programs.ran.clear();
    EXPECT_EQ(Run(c.script), End::kScriptExhausted) << c.script;
    // A case with an empty command expects an empty list, not a list holding one empty command.
    // The case with the folder that does not exist must stay last, since the checks after the loop
    // read its screen.
    EXPECT_EQ(programs.ran, c.command.empty() ? std::vector<Command>{} : std::vector<Command>{c.command}) << c.script;
  }
  EXPECT_TRUE(rig.Shows("There is no folder")) << rig.Screen();
  EXPECT_TRUE(rig.Shows((Data() / "nowhere").string())) << rig.Screen();
  EXPECT_TRUE(rig.Shows("Nothing was written."));
}

TEST_F(MainMenu, ShowWritesThePageAndOpensItOnADesktopOrSaysWhereItIs) {
  MakeCatalogue();
  const std::string page = (Data() / "library.html").string();
  const Command write{"/suite/REELKP", "--html", page};
  // The page is written by REELKP as a child before anything is opened, so it is there, and its
  // path is told, even where no desktop is.
  EXPECT_EQ(Run("5"), End::kScriptExhausted);
  EXPECT_EQ(programs.ran, std::vector<Command>{write});
  EXPECT_TRUE(programs.started.empty());
  EXPECT_TRUE(rig.Shows("The page of the library is")) << rig.Screen();
  EXPECT_TRUE(rig.Shows(page));
  EXPECT_TRUE(rig.Shows("Open it in any browser (no desktop here to open it on)."));

  setup.paths.opener = "/usr/bin/xdg-open";
  programs.ran.clear();
  EXPECT_EQ(Run("x5"), End::kScriptExhausted);
  EXPECT_EQ(programs.ran, std::vector<Command>{write});
  EXPECT_EQ(programs.started, (std::vector<Command>{{"/usr/bin/xdg-open", page}}));
  EXPECT_TRUE(rig.Shows("The page opens in the browser:")) << rig.Screen();

  // The page has been written by then, so a failed start of the opener is no loss: the screen
  // falls back to telling where the page is, with the reason.
  programs.start_problem = "No such file or directory";
  EXPECT_EQ(Run("x5"), End::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("Open it in any browser (No such file or directory to open it on).")) << rig.Screen();
}

TEST_F(MainMenu, PrintAndShowNeedACatalogue) {
  MakeCatalogue();
  fs::remove(Data() / "VAR.DAT");
  // COUNTERS.DAT is still good: one unreadable file is enough to close both ways. Unlike 1, which
  // runs REELKP to report the damage, 4 and 5 start nothing here.
  rktest::WriteFile(Data() / "VAR.DAT", "not a catalogue\r\n");
  for (const char* key : {"4", "5"}) {
    EXPECT_EQ(Run(std::string("x") + key), End::kScriptExhausted);
    EXPECT_TRUE(rig.Shows("The catalogue cannot be read: 1 shows why.")) << rig.Screen();
  }
  EXPECT_TRUE(programs.ran.empty());
}

// Either of the last two arguments is enough to show a desktop, but an empty string counts as
// none. The last two cases each lack one half: the program is there without a desktop, then a
// desktop without the program.
TEST(FindOpener, OnlyWhereADesktopIs) {
  rktest::TempFolder bin;
  rktest::WriteFile(bin / "xdg-open", "#!/bin/sh\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = bin.path().string();
  EXPECT_EQ(suite::FindOpener(path.c_str(), ":0", nullptr), bin / "xdg-open");
  EXPECT_EQ(suite::FindOpener(path.c_str(), nullptr, "wayland-0"), bin / "xdg-open");
  EXPECT_EQ(suite::FindOpener(path.c_str(), "", nullptr), fs::path());
  EXPECT_EQ(suite::FindOpener("/nonexistent", ":0", nullptr), fs::path());
}

// A catalogue whose VAR.DAT has another name elsewhere (a hard link), which
// REELKP refuses to open, is not opened from the menu: 1 lets REELKP say why.
TEST_F(MainMenu, ACatalogueREELKPWouldRefuseIsNotOpened) {
  MakeCatalogue();
  rktest::TempFolder elsewhere;
  // The contents of VAR.DAT stay as they were, so the refusal comes from its second name alone. A
  // hard link cannot cross file systems, so both temporary folders have to be on the same one.
  fs::create_hard_link(Data() / "VAR.DAT", elsewhere / "VAR.DAT");
  EXPECT_EQ(Run(""), End::kScriptExhausted);
  EXPECT_TRUE(rig.Shows("The catalogue cannot be read: 1 shows why.")) << rig.Screen();
  // REELKP goes through Run and not Replace, so the menu is still there once REELKP has said why.
  EXPECT_EQ(Run("1"), End::kScriptExhausted);
  EXPECT_TRUE(programs.replaced.empty());
  ASSERT_EQ(programs.ran.size(), 1u) << "REELKP, run to say why";
}

}  // namespace
