// RESET counters and the COUNTERS.DAT it writes.
#include "maintenance/reset_counters.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/counter_table.h"
#include "core/data_files.h"
#include "platform/model/number_text.h"
#include "session/menus.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;
using rktest::Rows;

// COUNTERS.DAT as it must read: one number item a line, entries 1 on.
std::string CounterFile(const std::vector<int>& readings) {
  std::string text;
  // A reading of 41 becomes " 41 " followed by CR and LF.
  for (int r : readings) text += platform::NumberItem(r) + "\r\n";
  return text;
}

const Rows kInstructions = {
    {5, Centred("In order to reset the counters,")},         {7, Centred("  it will be necessary for you to set")},
    {9, Centred(" the counters on your machine to zero,")},  {11, Centred("  Insert a rewound tape, FAST-FORWARD")},
    {13, Centred("  it to the very end, and take note of")}, {15, Centred("the counter number at the end.")},
    {16, Centred("Enter '0' to return to the menu.")},       {19, std::string(29, ' ') + "What is the number?"}};

struct ResetCounters : testing::Test {
  // The rig works in the temporary folder, so the COUNTERS.DAT it saves is the one the helpers
  // below read.
  ResetCounters() : rig(folder.path()) {}
  std::string Written() const { return rktest::ReadFile(folder / "COUNTERS.DAT"); }
  bool CounterFileExists() const { return std::filesystem::exists(folder / "COUNTERS.DAT"); }
  // COUNTERS.DAT holds "old", and the next save of it meets the fault.
  void FailTheSave(rktest::FaultyFileOps::Call call, int error) {
    // Written directly, before the faulty operations are in place, so it does not use up the
    // fault.
    rktest::WriteFile(folder / "COUNTERS.DAT", "old");
    // The first call of this kind fails, which is the one the next save makes.
    files.FailAt(call, 1, error);
    rig.headless.drive.SetFiles(files);
  }
  // Members are built in the order declared and destroyed in reverse: the folder must exist before
  // the rig that is given its path, and both it and the file operations outlast the rig.
  rktest::TempFolder folder;
  rktest::FaultyFileOps files;
  Rig rig;
};

TEST_F(ResetCounters, WritesTheCalibratedTableAtOnce) {
  struct Case {
    int capacity;
    const char* keys;
    // Type B is type A read from the other end: its entry k is the end reading less type A's entry
    // 10 - k, so entry 1 is 1000 - 826 = 174 and entry 9 is 1000 - 68 = 932. Both finish on the
    // reading typed in. With 74 entries and an end reading of 4369, type A is CounterCurve itself,
    // unscaled.
    std::vector<int> readings;
  } cases[] = {
      {10, "1000{RET}1", {68, 139, 214, 294, 379, 472, 575, 690, 826, 1000}},
      {10, "1000{RET}2", {174, 310, 425, 528, 621, 706, 786, 861, 932, 1000}},
      {74, "4369{RET}1", std::vector<int>(core::CounterCurve.begin(), core::CounterCurve.end())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The table gets one reading for each slot of a tape, so a capacity of 10 keeps the expected
    // lists short.
    rig.cat = rktest::EmptyCatalogue(12, c.capacity);
    ASSERT_EQ(rig.Run(c.keys, maintenance::ResetCounters), Ended::kReturned);
    EXPECT_EQ(Written(), CounterFile(c.readings));
    // Entry 0 stays zero and is not in the file, whose first line is entry 1.
    EXPECT_EQ(rig.cat.CounterTable(0), 0);
    for (std::size_t k = 1; k <= c.readings.size(); ++k) {
      EXPECT_EQ(rig.cat.CounterTable(static_cast<int>(k)), c.readings[k - 1]);
    }
    // The reset saves its own file at once, so it leaves nothing for a later update and does not
    // write VAR.DAT.
    EXPECT_FALSE(rig.cat.ChangedFlag());
    EXPECT_FALSE(std::filesystem::exists(folder / "VAR.DAT"));
  }
}

TEST_F(ResetCounters, InstructionScreen) {
  ASSERT_EQ(rig.Run("", maintenance::ResetCounters), Ended::kScriptExhausted);
  ExpectScreen(rig, kInstructions);
}

TEST_F(ResetCounters, AnswersThatAreRefusedDrawTheInstructionsAgain) {
  // The value counts, not the number of digits: "0099" is 99 and falls below the lowest reading of
  // 100. An empty answer is asked again here, as leaving takes a zero.
  for (const char* answer : {"99", "0099", "1", "12a", "12345", "", " 100", "-100"}) {
    SCOPED_TRACE(answer);
    auto before = rig.cat.CounterTable();
    ASSERT_EQ(rig.Run(std::string(answer) + "{RET}", maintenance::ResetCounters), Ended::kScriptExhausted);
    ExpectScreen(rig, kInstructions);
    EXPECT_EQ(rig.cat.CounterTable(), before);
    EXPECT_FALSE(CounterFileExists());
    EXPECT_TRUE(rig.headless.speaker.sounds.empty());
  }
}

TEST_F(ResetCounters, ZeroLeavesEverythingAsItWas) {
  // Zero is judged by value as well, so any of these spellings returns to the menu without
  // reaching the choice of type.
  for (const char* answer : {"0", "00", "0000"}) {
    SCOPED_TRACE(answer);
    auto before = rig.cat.CounterTable();
    ASSERT_EQ(rig.Run(std::string(answer) + "{RET}", maintenance::ResetCounters), Ended::kReturned);
    EXPECT_EQ(rig.cat.CounterTable(), before);
    EXPECT_FALSE(CounterFileExists());
  }
}

TEST_F(ResetCounters, LimitsOfTheReading) {
  // 100 and 9999 are the lowest and highest readings accepted. Entry 74, the last slot of the
  // tape, holds the end reading exactly, and entry 75 beyond it stays zero.
  ASSERT_EQ(rig.Run("100{RET}1", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_EQ(rig.cat.CounterTable(74), 100);
  ASSERT_EQ(rig.Run("9999{RET}2", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_EQ(rig.cat.CounterTable(74), 9999);
  EXPECT_EQ(rig.cat.CounterTable(75), 0);
}

TEST_F(ResetCounters, TypeScreenTakesOnly1Or2) {
  // The reading is accepted and the four keys after it are ignored, so the run ends with the type
  // still to be chosen.
  ASSERT_EQ(rig.Run("4369{RET}x3{F1}{RET}", maintenance::ResetCounters), Ended::kScriptExhausted);
  ExpectScreen(rig, {{4, std::string(24, ' ') + "Do you have-"},
                     {10, std::string(27, ' ') + "1. Type A counters"},
                     {13, std::string(27, ' ') + "2. Type B counters"},
                     {19, Centred("(See manual for explanation)")}});
  EXPECT_FALSE(rig.headless.screen.CursorVisible());  // the reading's cursor is gone
  // Nothing is saved until the type is known, since the table depends on it.
  EXPECT_FALSE(CounterFileExists());
}

TEST_F(ResetCounters, TypesAAndBShareTheEndReading) {
  ASSERT_EQ(rig.Run("3000{RET}1", maintenance::ResetCounters), Ended::kReturned);
  // Kept before the second run puts its own table in the catalogue.
  auto type_a = rig.cat.CounterTable();
  ASSERT_EQ(rig.Run("3000{RET}2", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_NE(rig.cat.CounterTable(), type_a);
  EXPECT_EQ(rig.cat.CounterTable(74), 3000);
}

TEST_F(ResetCounters, AFailedSaveSaysSoAndLeavesTheOldFile) {
  FailTheSave(rktest::FaultyFileOps::kWrite, ENOSPC);
  // The script ends at the message's key prompt. With one more key, as in the tests below, the
  // routine returns.
  ASSERT_EQ(rig.Run("4369{RET}1", maintenance::ResetCounters), Ended::kScriptExhausted);
  ExpectScreen(rig, {{6, Centred(" COUNTERS.DAT was not saved: No space left on device ")},
                     {7, Centred("(writing its temporary file COUNTERS.DAT.000001.tmp)")},
                     {9, Centred("The old COUNTERS.DAT on the disk is unchanged.")},
                     {10, Centred(rktest::kReadingsKept)},
                     {11, Centred("Put the problem right, then save again.")},
                     {24, rktest::kKeyPrompt}});
  // The failed write went to the temporary file, so the old one was never opened for writing.
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), "old");
  EXPECT_EQ(rig.cat.CounterTable(1), 41);  // the new readings stay in use, as the message says
}

// The readings that could not be saved stay pending: the control menu shows
// "9. UPDATE files" in reverse video, and UPDATE files writes them.
TEST_F(ResetCounters, AFailedSaveLeavesTheReadingsForUpdateFiles) {
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(rig.cat));
  FailTheSave(rktest::FaultyFileOps::kWrite, ENOSPC);
  session::CommandTable commands;
  // The reset is reached through the menus, as entry 6 of the auxiliary commands.
  commands.auxiliary[6] = maintenance::ResetCounters;
  auto menu = [&commands](console::Console& con, core::Catalogue& cat) { session::ControlMenu(con, cat, commands); };
  // The 8 opens the auxiliary menu and the 6 picks the reset. The final x dismisses the failure
  // message, and the run ends back at the control menu.
  ASSERT_EQ(rig.Run("86"
                    "4369{RET}1x",
                    menu),
            Ended::kScriptExhausted);
  EXPECT_TRUE(rig.cat.ChangedFlag());
  EXPECT_TRUE(rig.cat.CounterFilePending());
  EXPECT_EQ(rig.Row(21), std::string(29, ' ') + "9. UPDATE files");
  // Column 30 is the "9" itself, the first character after the 29 blanks.
  EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), 0x70);
  // With working file operations back, the same catalogue still carries its pending readings into
  // the next run.
  rig.headless.drive.SetFiles(platform::SystemFileOps());
  ASSERT_EQ(rig.Run("9", menu), Ended::kScriptExhausted);
  EXPECT_EQ(Written(), core::CounterFileText(rig.cat));
  // 41 is entry 1 of the type A table for 4369.
  EXPECT_EQ(Written().substr(0, 5), " 41 \r");
  EXPECT_FALSE(rig.cat.ChangedFlag());
  EXPECT_FALSE(rig.cat.CounterFilePending());
  EXPECT_NE(rig.headless.screen.AttributeAt(21, 30), 0x70);
}

// A later reset that can save writes COUNTERS.DAT at once, as any reset does.
TEST_F(ResetCounters, AfterAFailedSaveTheNextResetWritesAtOnce) {
  FailTheSave(rktest::FaultyFileOps::kWrite, ENOSPC);
  ASSERT_EQ(rig.Run("4369{RET}1x", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), "old");
  rig.headless.drive.SetFiles(platform::SystemFileOps());
  // A different reading and type, so the file can only match if it holds the new table and not the
  // one left pending.
  ASSERT_EQ(rig.Run("1000{RET}2", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_EQ(Written(), core::CounterFileText(rig.cat));
  EXPECT_EQ(rig.cat.CounterTable(74), 1000);
}

// The exit writes them as well.
TEST_F(ResetCounters, AFailedSaveLeavesTheReadingsForTheExit) {
  // Here the temporary file is written in full and the failure comes at the rename, which also
  // leaves the old file in place.
  FailTheSave(rktest::FaultyFileOps::kRename, EACCES);
  ASSERT_EQ(rig.Run("4369{RET}1x", maintenance::ResetCounters), Ended::kReturned);
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), "old");
  rig.headless.drive.SetFiles(platform::SystemFileOps());
  // The exit needs no key: it saves and then starts the next program, which ends the run.
  ASSERT_EQ(rig.Run("", session::ExitToMainMenu), Ended::kProgramStarted);
  EXPECT_EQ(Written(), core::CounterFileText(rig.cat));
  // The exit writes the catalogue along with the pending readings.
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), core::VarDatText(rig.cat));
}

}  // namespace
