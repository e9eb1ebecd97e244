// The settings of the stand-ins: the video mode byte, the time scale, the sound.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/headless.h"
#include "platform/settings/plain_command_line.h"
#include "platform/settings/sound_choice.h"
#include "platform/settings/video_mode.h"
#include "platform/system/clocks.h"

namespace {

using platform::DisplayFacts;

TEST(VideoMode, GivenOrDetected) {
  struct Case {
    std::optional<std::string> setting;
    bool no_color;
    std::optional<std::string> term;
    // -1 leaves window_opens unset, 0 makes it answer that no window opens, and 1 that one does.
    int window;
    int mode;
    // The last three cases turn this off; then a missing TERM no longer means monochrome, and the
    // answer about the window picks 3, 16 or 7.
    bool on_terminal = true;
  } cases[] = {
      {"7", false, "xterm", -1, 7},
      {" 16 ", false, "xterm", -1, 16},
      {"4", true, "dumb", 0, 4},
      {std::nullopt, false, "xterm-256color", -1, 3},  // a text program never asks for a window
      {std::nullopt, true, "xterm", 1, 7},             // NO_COLOR
      {std::nullopt, false, "dumb", 1, 7},
      {std::nullopt, false, std::nullopt, 1, 7},
      {std::nullopt, false, "vt100-mono", 1, 7},
      {std::nullopt, false, "xterm", 1, 3},
      {std::nullopt, false, "xterm", 0, 16},             // no window for the title
      {std::nullopt, false, std::nullopt, 1, 3, false},  // from a desktop menu: the window decides
      {std::nullopt, false, std::nullopt, 0, 16, false},
      {std::nullopt, false, std::nullopt, -1, 7, false},
  };
  for (const auto& c : cases) {
    DisplayFacts facts;
    facts.rk_video_mode = c.setting;
    facts.no_color = c.no_color;
    facts.term = c.term;
    facts.on_terminal = c.on_terminal;
    bool asked = false;
    // window_opens stays unset for -1, which stands for a program that has no use for a window.
    // The callback records that it was called, so the test can tell a needless question from a
    // needed one.
    if (c.window >= 0)
      facts.window_opens = [&] {
        asked = true;
        return c.window == 1;
      };
    platform::VideoMode got = platform::ReadVideoMode(facts);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.mode, c.mode) << c.setting.value_or("unset") << " " << c.term.value_or("no TERM");
    // A given setting or a monochrome terminal settles the mode without a window, so asking would
    // open one for nothing. The colour cases are left out because there the answer chooses between
    // 3 and 16.
    if (c.setting || (c.mode == 7 && c.on_terminal)) {
      EXPECT_FALSE(asked) << "no window is opened when the mode is already known";
    }
  }
}

// The terminal's own colour count decides, not its name: a vt100 has no
// colours in its description.
TEST(VideoMode, TheTerminalsColourCountDecidesMonochrome) {
  struct Case {
    const char* term;
    // -1 is a description without colours and nullopt means no count is known. Only then does the
    // name decide: "vt100" gives 7 with -1 but 3 with nullopt, while "xterm-mono" gives 3 with 8
    // colours and 7 with nullopt.
    std::optional<int> colours;
    int mode;
  } cases[] = {
      {"vt100", -1, 7},           {"xterm", 8, 3},
      {"xterm-256color", 256, 3}, {"odd-colour", 2, 7},
      {"xterm-mono", 8, 3},  // the description, when looked up, outweighs the name
      {"vt100", std::nullopt, 3}, {"xterm-mono", std::nullopt, 7},
  };
  for (const auto& c : cases) {
    DisplayFacts facts;
    facts.term = c.term;
    facts.terminal_colours = c.colours;
    EXPECT_EQ(platform::ReadVideoMode(facts).mode, c.mode) << c.term << " " << c.colours.value_or(-99);
  }
}

TEST(VideoMode, AModeThatIsNotANumberIsExplained) {
  // The refusals include trailing letters, a sign, and 256, the first number too big for a byte.
  // The message has to name the variable, so that the user knows which setting to correct.
  for (const char* text : {"", "mono", "3a", "256", "-1", "1000"}) {
    DisplayFacts facts;
    facts.rk_video_mode = text;
    EXPECT_NE(platform::ReadVideoMode(facts).error.find("RK_VIDEO_MODE"), std::string::npos) << text;
  }
}

TEST(TimeScale, ParsesNonNegativeNumbers) {
  EXPECT_EQ(platform::ParseTimeScale("0"), 0.0);
  EXPECT_EQ(platform::ParseTimeScale("0.25"), 0.25);
  EXPECT_EQ(platform::ParseTimeScale("2"), 2.0);
  // "1x" shows that the whole text must be a number, not just its start. "nan" needs care: it
  // compares false with everything, so a test for values below zero would let it through.
  for (const char* bad : {"", "-1", "fast", "1x", "nan"}) EXPECT_FALSE(platform::ParseTimeScale(bad)) << bad;
}

TEST(ScaledClock, ScalesSleepsAndTheTimeSeenByTheProgram) {
  platform::headless::FakeClock real;
  platform::ScaledClock half(real, 0.5);
  auto start = half.Now();
  // At scale 0.5 the 100 ms sleep costs 50 ms on the real clock, yet the program sees its full 100
  // ms pass. Both sides must be scaled, or a loop that sleeps until a set time would run too long
  // or too short.
  half.Sleep(std::chrono::milliseconds(100));
  EXPECT_EQ(real.slept, std::chrono::milliseconds(50));
  EXPECT_EQ(half.Now() - start, std::chrono::milliseconds(100));

  platform::headless::FakeClock real2;
  platform::ScaledClock none(real2, 0);
  auto begin = none.Now();
  // At scale 0 no real time passes, so the five seconds cannot be worked out from the real clock
  // by dividing by the scale; they have to be added to what Now() returns.
  none.Sleep(std::chrono::seconds(5));
  EXPECT_EQ(real2.slept.count(), 0);
  EXPECT_EQ(none.Now() - begin, std::chrono::seconds(5));  // waits against Now() still end
}

TEST(SoundChoice, TheThreeChoicesOrUnset) {
  EXPECT_EQ(platform::ParseSoundChoice("audio"), platform::SoundChoice::kAudio);
  EXPECT_EQ(platform::ParseSoundChoice("bell"), platform::SoundChoice::kBell);
  EXPECT_EQ(platform::ParseSoundChoice("off"), platform::SoundChoice::kOff);
  EXPECT_EQ(platform::ParseSoundChoice(""), platform::SoundChoice::kAutomatic);
  // An unknown word gives no choice at all instead of falling back to the automatic one, so a
  // caller can report it.
  EXPECT_FALSE(platform::ParseSoundChoice("loud"));
}

TEST(PlainCommandLine, HelpVersionAndRefusals) {
  struct Case {
    std::vector<std::string> arguments;
    // No status means the program should carry on; 0 follows help or version text on out, and 2
    // follows a refusal on err. In the "-h" case the extra argument "more" is not refused, as help
    // has already answered.
    std::optional<int> status;
    std::string out, err;
  } cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--help"}, 0, "Usage: tool\n", ""},
      {{"-h", "more"}, 0, "Usage: tool\n", ""},
      {{"--version"}, 0, "tool " RK_VERSION "\n", ""},
      {{"-V"}, 0, "tool " RK_VERSION "\n", ""},
      {{"--colour"}, 2, "", "tool: unknown argument --colour\n\nUsage: tool\n"},
      {{""}, 2, "", "tool: unknown argument \n\nUsage: tool\n"},
  };
  for (const Case& c : cases) {
    // Fresh streams for each case let the comparisons also catch text sent to the wrong one.
    std::ostringstream out, err;
    EXPECT_EQ(platform::AnswerPlainCommandLine(c.arguments, "tool", "Usage: tool\n", out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
