// The control menu, the auxiliary menu, the bell toggle and the exit.
#include "session/menus.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::Rig;

// A table whose commands record the digit they were called by.
struct Recorder {
  std::vector<std::string> calls;
  session::CommandTable table;
  Recorder() {
    for (int d = 0; d < 10; ++d) {
      // The command captures this, so it writes to the calls of the Recorder it was built in. A
      // copied or moved Recorder would still hold commands that record into the first one; the
      // tests build it in place and lend out its table.
      table.control[static_cast<std::size_t>(d)] = [this, d](console::Console&, core::Catalogue&) {
        calls.push_back("control " + std::to_string(d));
      };
      table.auxiliary[static_cast<std::size_t>(d)] = [this, d](console::Console&, core::Catalogue&) {
        calls.push_back("aux " + std::to_string(d));
      };
    }
  }
};

// The table is held by reference, so it must outlive the returned function. Each test keeps it in
// a local declared before the run.
auto Control(const session::CommandTable& table) {
  return [&table](console::Console& con, core::Catalogue& cat) { session::ControlMenu(con, cat, table); };
}

TEST(ControlMenu, ShowsItsItemsInTheColourScheme) {
  Rig rig;
  rig.cat.SetColourScheme(1);
  Recorder r;
  // With no keys to read, the menu draws itself and the run ends at its first wait for a key,
  // which leaves the finished menu on the screen to check.
  ASSERT_EQ(rig.Run("", Control(r.table)), Ended::kScriptExhausted);
  const auto& s = rig.headless.screen;
  rktest::ExpectScreen(rig, rktest::ControlMenuRows());
  // An attribute is the foreground plus 16 times the background: 14 + 16 * 1 is 30, colour 14 on
  // background 1, the background that scheme 1 gives.
  EXPECT_EQ(s.AttributeAt(2, 31), 14 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(3, 31), 12 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(5, 30), 7 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(21, 30), 7 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(23, 30), 7 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(1, 1), 14 + 16 * 1);  // cleared in the menu's background
  EXPECT_FALSE(s.CursorVisible());
}

TEST(ControlMenu, UpdateItemIsInReverseVideoExactlyWhileThereAreChanges) {
  struct Case {
    int colour_scheme;
    int changed;
    std::uint8_t update_attr;
    std::uint8_t bell_attr;
  } cases[] = {{1, 1, 0x70, 0x17}, {1, 0, 0x17, 0x17}, {0, 1, 0x70, 0x87}, {0, 0, 0x07, 0x87}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.colour_scheme << " changed " << c.changed);
    Rig rig;
    rig.cat.SetColourScheme(c.colour_scheme);
    if (c.changed) rig.cat.MarkChanged();
    Recorder r;
    rig.Run("", Control(r.table));
    EXPECT_EQ(rig.headless.screen.AttributeAt(21, 30), c.update_attr);
    // A second column of the same item, so that a reverse covering only its first characters
    // fails.
    EXPECT_EQ(rig.headless.screen.AttributeAt(21, 44), c.update_attr);
    EXPECT_EQ(rig.headless.screen.AttributeAt(23, 30), c.bell_attr);
  }
}

TEST(ControlMenu, IgnoresEveryKeyButDigitsWithoutSoundOrRedraw) {
  Recorder r;
  // The baseline: a menu drawn once and given no keys. An equal screen version after the ignored
  // keys means that nothing was drawn for them.
  Rig quiet;
  quiet.Run("", Control(r.table));
  Rig rig;
  rig.Run("a{F1}{UP}{RET}{ESC} {BS}{^E}", Control(r.table));
  EXPECT_EQ(rig.headless.screen.Version(), quiet.headless.screen.Version());
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
  EXPECT_TRUE(r.calls.empty());
}

TEST(Menus, DispatchByDigitAndComeBackToTheRightMenu) {
  Recorder r;
  Rig rig;
  // Control 1-7; then the auxiliary menu: 3 returns there, 1 returns to control;
  // then 8, 8: into the auxiliary menu and straight back.
  rig.Run(
      "1234567"
      "831"
      "88"
      "84"
      "85"
      "86"
      "87"
      "2",
      Control(r.table));
  // The order proves where each command leads. After aux 4 the next keys are 8 and 5: from the
  // control menu they give aux 5, but had 4 stayed in the auxiliary menu, 8 would have left it and
  // 5 would have given control 5. The last 2 checks the same for aux 7. The 8s are handled by the
  // menus themselves and record nothing.
  std::vector<std::string> want = {"control 1", "control 2", "control 3", "control 4", "control 5",
                                   "control 6", "control 7", "aux 3",     "aux 1",     "aux 4",
                                   "aux 5",     "aux 6",     "aux 7",     "control 2"};
  EXPECT_EQ(r.calls, want);
}

TEST(AuxiliaryMenu, ShowsItsItemsInItsColours) {
  Rig rig;
  rig.cat.SetColourScheme(1);
  Recorder r;
  rig.Run("", [&](console::Console& con, core::Catalogue& cat) { session::AuxiliaryMenu(con, cat, r.table); });
  rktest::Rows screen = {{2, std::string(29, ' ') + " * The Reelkeeper *"},
                         {3, std::string(28, ' ') + " *  AUXILIARY MENU  *"}};
  const char* items[] = {"1. CHANGE program code", "2. RESET shorthand",        "3. PERFORM counter translation",
                         "4. SWITCH tape numbers", "5. LIST keepers/empties",   "6. RESET counters",
                         "7. ADD/SUBTRACT tapes",  "8. RETURN to control menu", "9. BACKUP data",
                         "0. EXIT to Main Menu"};
  // Items stand on every other row, from 5 for the first to 5 + 2 * 9 = 23 for item 0, which comes
  // last.
  for (int i = 0; i < 10; ++i) screen[5 + 2 * i] = std::string(29, ' ') + items[i];
  rktest::ExpectScreen(rig, screen);
  EXPECT_EQ(rig.headless.screen.AttributeAt(2, 31), 0x70);
  // Scheme 1 is set here too, yet the background is 12, not the 1 that the control menu takes from
  // it.
  EXPECT_EQ(rig.headless.screen.AttributeAt(5, 30), 7 + 16 * 12);
  EXPECT_EQ(rig.headless.screen.Border(), 4);
}

TEST(AuxiliaryMenu, IgnoresKeysThatAreNotDigits) {
  Recorder r;
  Rig rig;
  // The closing 8 makes the menu return. Had an earlier key ended it or the 8 been missed, the
  // checks on the outcome and the calls would tell.
  auto ended = rig.Run("x{F3}{DOWN}8",
                       [&](console::Console& con, core::Catalogue& cat) { session::AuxiliaryMenu(con, cat, r.table); });
  EXPECT_EQ(ended, Ended::kReturned);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_TRUE(rig.headless.speaker.sounds.empty());
}

TEST(ToggleBell, FlipsTheBellAndSaysSo) {
  Rig rig;
  Recorder r;
  rig.Run("0", Control(r.table));
  rktest::ExpectScreen(rig, {{10, std::string(26, ' ') + "The input bell is now off."}, {24, rktest::kKeyPrompt}});
  EXPECT_TRUE(rig.con.BellOff);
  // The menu starts again on the same rig, so the bell state has to last between runs. The x is no
  // digit and is passed over; the 0 flips the bell back.
  rig.Run("x0", Control(r.table));
  rktest::ExpectScreen(rig, {{10, std::string(26, ' ') + "The input bell is now on."}, {24, rktest::kKeyPrompt}});
  EXPECT_FALSE(rig.con.BellOff);
}

TEST(ControlMenu, ReturnsForTheRestartOnceABackupHasBeenRead) {
  Rig rig;
  session::CommandTable table;
  // Stands in for a command that read a backup. The menu must return after it; had it waited for
  // another key, the run would have ended as kScriptExhausted.
  table.control[1] = [](console::Console&, core::Catalogue& cat) { cat.SetReloadPending(true); };
  EXPECT_EQ(rig.Run("1", Control(table)), Ended::kReturned);
  EXPECT_FALSE(rig.cat.ReloadPending());
}

TEST(ExitToMainMenu, WithoutChangesWritesNothingAndStartsTheMainMenu) {
  rktest::TempFolder folder;
  Rig rig(folder.path());
  Recorder r;
  // 8 opens the auxiliary menu and 0 leaves from there; 0 in the control menu would flip the bell
  // instead.
  EXPECT_EQ(rig.Run("80", Control(r.table)), Ended::kProgramStarted);
  EXPECT_EQ(rig.headless.starter.started, std::vector<std::string>{"RK"});
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  rktest::ExpectScreen(rig, {});
}

}  // namespace
