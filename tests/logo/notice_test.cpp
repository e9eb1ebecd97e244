// The text notice on displays other than the colour graphics adapter.
#include "logo/notice.h"

#include <gtest/gtest.h>

#include "logo/logo.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

// Checks where the notice's lines begin, what the notice shows before and after a key, and which
// display modes get the graphics title instead. The screen test runs TextLogo on a scripted
// console, where running out of keys and starting a program are two distinct endings.
TEST(NoticeColumn, FortyLessHalfTheLengthHalvesUpward) {
  // Half of 43 is 21.5, and 40 less that is 18.5, which goes up to 19.
  EXPECT_EQ(logo::NoticeColumn(std::string(43, 'x')), 19);
  EXPECT_EQ(logo::NoticeColumn(std::string(58, 'x')), 11);
  EXPECT_EQ(logo::NoticeColumn(std::string(42, 'x')), 19);
  EXPECT_EQ(logo::NoticeColumn("x"), 40);
}

TEST(TextLogo, NamesTheAdapterOnAClearedScreenUntilAKeyThenStartsTheMainMenu) {
  struct Case {
    int mode;
    const char* adapter;
  } cases[] = {
      {7, "You are using a Monochrome Display Adapter!"},
      {16, "You are using an Enhanced Graphics Adapter!"},
      {8, "You are using an Enhanced Graphics Adapter!"},
      {255, "You are using an Enhanced Graphics Adapter!"},
  };
  // These 58 characters start at column 11, hence 10 blanks; the adapter lines have 43 and start
  // at 19, hence 18.
  const std::string needs = std::string(10, ' ') + "The Graphics logo can only run in a Color Graphics Adapter";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    rktest::Rig rig;
    // Text is put on the screen first so that a notice that failed to clear it would be caught.
    rig.con.Locate(3, 1);
    rig.con.Print("left over from before");
    auto notice = [&](console::Console& con, core::Catalogue&) { logo::TextLogo(con, c.mode); };
    // Without a key the notice stands, and the main menu waits.
    EXPECT_EQ(rig.Run("", notice), rktest::Ended::kScriptExhausted);
    EXPECT_TRUE(rig.headless.starter.started.empty());
    rktest::ExpectScreen(rig, {{11, std::string(18, ' ') + c.adapter},
                               {13, needs},
                               {24, std::string(24, ' ') + "[ Press any key to continue ]"}});

    // A new rig plays the same notice with one key in its script; the prompt on row 24 is no
    // longer among the expected rows.
    rktest::Rig keyed;
    EXPECT_EQ(keyed.Run("x", notice), rktest::Ended::kProgramStarted);
    EXPECT_EQ(keyed.headless.starter.started, std::vector<std::string>{"a:rk"});
    rktest::ExpectScreen(keyed, {{11, std::string(18, ' ') + c.adapter}, {13, needs}});
  }
}

TEST(WantsGraphicsTitle, OnlyTheColourAdaptersModes) {
  for (int mode = 0; mode <= 6; ++mode) EXPECT_TRUE(logo::WantsGraphicsTitle(mode)) << mode;
  for (int mode : {7, 8, 16, 255}) EXPECT_FALSE(logo::WantsGraphicsTitle(mode)) << mode;
}

}  // namespace
