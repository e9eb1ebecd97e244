// The settings of the stand-ins: the video mode byte, the time scale, the sound.
#include <gtest/gtest.h>

#include <functional>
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
    // A value of -1 leaves window_opens unset, 0 makes it answer false and 1 true. For a colour
    // terminal without a setting that alone chooses the mode: unset gives 3, true gives 3 and
    // false gives 16.
    int window;
    int mode;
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
    if (c.window >= 0)
      facts.window_opens = [&] {
        asked = true;
        return c.window == 1;
      };
    platform::VideoMode got = platform::ReadVideoMode(facts);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.mode, c.mode) << c.setting.value_or("unset") << " " << c.term.value_or("no TERM");
    // A given setting, or a monochrome result on a terminal, has to be settled before the window
    // question. The off-terminal row with mode 7 is left out because there the window is what
    // decides; it passes no callback at all.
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
    // Only the name and the count are set, and no window callback is given, so a terminal with
    // colours ends at mode 3. With a count, 8 is enough for colour and 2 is not; with nullopt the
    // name decides, which turns vt100 from 7 into 3.
    facts.term = c.term;
    facts.terminal_colours = c.colours;
    EXPECT_EQ(platform::ReadVideoMode(facts).mode, c.mode) << c.term << " " << c.colours.value_or(-99);
  }
}

TEST(VideoMode, AModeThatIsNotANumberIsExplained) {
  // The whole text must be a number from 0 to 255: 256 is the first value too large, and "3a"
  // shows that a leading digit is not enough. An empty setting is an error too, unlike an unset
  // one.
  for (const char* text : {"", "mono", "3a", "256", "-1", "1000"}) {
    DisplayFacts facts;
    facts.rk_video_mode = text;
    EXPECT_NE(platform::ReadVideoMode(facts).error.find("RK_VIDEO_MODE"), std::string::npos) << text;
  }
}

TEST(TimeScale, ADecimalFromZeroToAThousandTinyScalesCountingAsZero) {
  struct Case {
    const char* text;
    // The value nullopt means the text is refused, which differs from 0.0, an accepted scale that
    // skips the pauses.
    std::optional<double> scale;
  } cases[] = {
      {"0", 0.0},
      {"1", 1.0},
      {"0.25", 0.25},
      {".5", 0.5},
      {"2.", 2.0},
      {"007.50", 7.5},
      {"1000", 1000.0},
      {"0.001", 0.001},
      {"0.0009", 0.0},                          // below the smallest pause
      {"0.0000000001", 0.0},                    // where the clock's arithmetic overflowed
      {"0.00100000000000000000000001", 0.001},  // digits beyond any use
      {"1000.0000000000000000000001", 1000.0},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e-10", std::nullopt},  // no exponents
      {"1E3", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"fast", std::nullopt},
      {"1x", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},  // whatever the locale's decimal point
      {"1.2.3", std::nullopt},
      {".", std::nullopt},
      {"1000.5", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  // The doubles are compared exactly, so a text with surplus digits must give the very same value
  // as its short form. The upper limit still holds: 1000.5 is refused, while 1000 with a tiny
  // remainder counts as 1000.
  for (const Case& c : cases) EXPECT_EQ(platform::ParseTimeScale(c.text), c.scale) << '"' << c.text << '"';
}

TEST(TimeScale, AProgramRefusesAValueTheRuleDoesNotTakeNamingIt) {
  struct Case {
    const char* value;  // nullptr: unset
    std::string err;
  } cases[] = {
      {nullptr, ""},
      {"0", ""},
      {"0.0000000001", ""},
      {"1e-10", "REELKP: RK_TIME_SCALE must be a decimal number from 0 to 1000 (0 skips every pause), not \"1e-10\"\n"},
      {"\x1b[2J",
       "REELKP: RK_TIME_SCALE must be a decimal number from 0 to 1000 (0 skips every pause), not \"^[[2J\"\n"},
  };
  for (const Case& c : cases) {
    // The environment belongs to the whole process, so every row sets or removes the variable
    // itself and does not inherit the value of the row before.
    if (c.value) {
      ::setenv("RK_TIME_SCALE", c.value, 1);
    } else {
      ::unsetenv("RK_TIME_SCALE");
    }
    std::ostringstream err;
    // Acceptance and silence go together: the result is true exactly in the rows that expect no
    // message. An unset variable is accepted as well.
    EXPECT_EQ(platform::TimeScaleAccepted("REELKP", err), c.err.empty()) << c.err;
    EXPECT_EQ(err.str(), c.err);
  }
  ::unsetenv("RK_TIME_SCALE");
}

TEST(ScaledClock, ScalesSleepsAndTheTimeSeenByTheProgram) {
  platform::headless::FakeClock real;
  platform::ScaledClock half(real, 0.5);
  auto start = half.Now();
  // On the scale 0.5 the real clock sleeps 50 ms, and the program's clock divides that by the
  // scale again, so the program sees the full 100 ms it asked for.
  half.Sleep(std::chrono::milliseconds(100));
  EXPECT_EQ(real.slept, std::chrono::milliseconds(50));
  EXPECT_EQ(half.Now() - start, std::chrono::milliseconds(100));

  platform::headless::FakeClock real2;
  platform::ScaledClock none(real2, 0);
  auto begin = none.Now();
  // With the scale 0 no real time passes, so the skipped 5 s must be added to what Now() reports.
  // Without that, a loop waiting for a deadline would spin for ever.
  none.Sleep(std::chrono::seconds(5));
  EXPECT_EQ(real2.slept.count(), 0);
  EXPECT_EQ(none.Now() - begin, std::chrono::seconds(5));  // waits against Now() still end
}

// A run of years on the extreme scales: the time seen never goes back, a
// pause waited for against Now() ends, and no sum leaves its range (the
// sanitizer build stops at a signed overflow).
TEST(ScaledClock, StaysInRangeOnEveryScaleItTakes) {
  using namespace std::chrono;
  for (double scale : {0.0, 1e-10, 0.0009, 0.001, 1.0, 1000.0, 1e12}) {
    platform::headless::FakeClock real;
    // Counted in nanoseconds, 50 years are about 1.58e18, and a signed 64-bit number ends near
    // 9.22e18. Dividing such a reading by 0.001 would go far past that end, which is why a large
    // starting value matters here.
    real.now += hours(24 * 365 * 50);  // a steady clock of a machine up for decades
    platform::ScaledClock clock(real, scale);
    auto seen = clock.Now();
    for (int year = 0; year < 10; ++year) {
      real.now += hours(24 * 365);
      clock.Sleep(hours(24));
      auto now = clock.Now();
      // Equal readings are allowed; only a step backwards fails.
      EXPECT_GE(now, seen) << scale;
      seen = now;
    }
    platform::headless::FakeClock fresh;
    platform::ScaledClock waits(fresh, scale);
    const auto deadline = waits.Now() + milliseconds(250);
    int steps = 0;
    // On the scale 1 the wait takes about 25 sleeps of 10 ms. The limit of 100 steps turns a wait
    // that does not end into a failed test instead of a hanging one.
    while (waits.Now() < deadline && steps < 100) {
      waits.Sleep(milliseconds(10));
      fresh.now += microseconds(1);  // time passes, if only a little
      ++steps;
    }
    EXPECT_LT(steps, 100) << "a wait of 250 ms on the scale " << scale << " did not end";
  }
}

TEST(SoundChoice, TheThreeChoicesOrUnset) {
  EXPECT_EQ(platform::ParseSoundChoice("audio"), platform::SoundChoice::kAudio);
  EXPECT_EQ(platform::ParseSoundChoice("bell"), platform::SoundChoice::kBell);
  EXPECT_EQ(platform::ParseSoundChoice("off"), platform::SoundChoice::kOff);
  EXPECT_EQ(platform::ParseSoundChoice(""), platform::SoundChoice::kAutomatic);
  // An unknown word gives an empty optional, while the empty text above is a valid choice,
  // kAutomatic. A caller must keep the two apart.
  EXPECT_FALSE(platform::ParseSoundChoice("loud"));
}

// Each setting's refusal names the value it refused as outside text: an
// escape, a DEL and a byte of no UTF-8 character never reach the terminal
// through the error output.
TEST(SettingRefusals, TheRefusedValueIsShownSafely) {
  // Escape becomes ^[, BEL ^G and DEL ^?, and the lone byte 0x80 becomes a plain "?". The end of
  // the shown text is therefore DEL's two characters followed by one for the byte.
  const std::string value = "\x1b]0;owned\x07\x7f\x80";
  const std::string shown = "\"^[]0;owned^G^??\"";
  // Each of the three functions feeds the same value through its own setting and returns only the
  // message. The sound and the time scale come from the environment and clear it again before
  // returning; the video mode takes its value from the facts.
  auto sound = [&] {
    ::setenv("RK_SOUND", value.c_str(), 1);
    std::string error;
    platform::SoundSettingsFromEnvironment(error);
    ::unsetenv("RK_SOUND");
    return error;
  };
  auto video = [&] {
    DisplayFacts facts;
    facts.rk_video_mode = value;
    return platform::ReadVideoMode(facts).error;
  };
  auto scale = [&] {
    ::setenv("RK_TIME_SCALE", value.c_str(), 1);
    std::string error;
    platform::TimeScaleFromEnvironment(error);
    ::unsetenv("RK_TIME_SCALE");
    return error;
  };
  struct Case {
    const char* setting;
    std::function<std::string()> refusal;
    std::string says;
  } cases[] = {
      {"RK_SOUND", sound, "RK_SOUND must be audio, bell or off, not " + shown},
      {"RK_VIDEO_MODE", video, "RK_VIDEO_MODE must be a video mode number from 0 to 255, not " + shown},
      {"RK_TIME_SCALE", scale,
       "RK_TIME_SCALE must be a decimal number from 0 to 1000 (0 skips every pause), not " + shown},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal(), c.says) << c.setting;
}

TEST(PlainCommandLine, HelpVersionAndRefusals) {
  struct Case {
    std::vector<std::string> arguments;
    // No status means the program should go on, 0 that the question was answered on out, and 2
    // that the arguments were refused on err.
    std::optional<int> status;
    std::string out, err;
  } cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--help"}, 0, "Usage: tool\n", ""},
      {{"-h", "more"}, 0, "Usage: tool\n", ""},
      {{"--version"}, 0, "tool " RK_VERSION "\n", ""},
      {{"-V"}, 0, "tool " RK_VERSION "\n", ""},
      {{"--"}, std::nullopt, "", ""},
      {{"--he"}, 0, "Usage: tool\n", ""},  // a unique beginning, as getopt_long takes it
      {{"--data-dir=/srv/t"}, std::nullopt, "", ""},
      {{
           "--data-dir",
           "/srv/t",
           "--",
       },
       std::nullopt,
       "",
       ""},
      {{"--colour"}, 2, "", "tool: unknown option --colour (tool -h gives the help)\n"},
      {{"--colour=1"}, 2, "", "tool: unknown option --colour (tool -h gives the help)\n"},
      {{"-x"}, 2, "", "tool: unknown option -x (tool -h gives the help)\n"},
      {{"--help=1"}, 2, "", "tool: option --help takes no value (tool -h gives the help)\n"},
      {{"--data-dir"}, 2, "", "tool: option --data-dir takes a value (tool -h gives the help)\n"},
      {{""}, 2, "", "tool: unexpected argument '' (tool -h gives the help)\n"},
      {{"--", "-h"}, 2, "", "tool: unexpected argument '-h' (tool -h gives the help)\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    std::optional<std::string> data_dir;
    // The last argument names the options that take a value and where to store it. "data-dir"
    // therefore writes into the local data_dir, which is fresh for each row.
    EXPECT_EQ(
        platform::AnswerPlainCommandLine(c.arguments, "tool", "Usage: tool\n", out, err, {{"data-dir", &data_dir}}),
        c.status)
        << (c.arguments.empty() ? "" : c.arguments.front());
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
    // The rfind from position 0 tests for a beginning, so it catches both "--data-dir=/srv/t" and
    // the form with the value as the next argument. The row without a value also matches, but its
    // status 2 keeps it out.
    if (!c.arguments.empty() && c.arguments.front().rfind("--data-dir", 0) == 0 && c.status == std::nullopt) {
      EXPECT_EQ(data_dir, "/srv/t");
    }
  }
}

}  // namespace
