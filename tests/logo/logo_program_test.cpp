// The built logo program, whole, in SDL's offscreen (dummy) video driver with
// no pauses: its screenshot is the last picture as the monitor shows it, its
// tones are those of the rectangles and the rays, and the main menu starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/model/cga_render.h"
#include "platform/model/picture_file.h"
#include "tests/support/media.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program did not exit normally, for example because a signal ended
// it; err holds what it wrote to standard error.
struct Program {
  int status = -1;
  std::string err;
};

// Runs build/logo in `folder` with the settings given (and nothing inherited
// that would change the mode or the sound).
Program RunLogo(const rktest::TempFolder& folder, const std::string& settings) {
  // The cd comes first so that relative names such as shot.png and err.txt land in the test's own
  // folder. The caller's settings follow the defaults because env lets the last assignment win:
  // RK_TIME_SCALE=fast replaces the 0 given here.
  std::string command = "cd '" + folder.path().string() +
                        "' && env -u RK_VIDEO_MODE -u NO_COLOR -u RK_SOUND -u RK_DRIVE_A TERM=xterm-256color "
                        "SDL_VIDEODRIVER=dummy RK_TIME_SCALE=0 " +
                        settings + " '" RK_BINARY_DIR "/logo' 2>err.txt";
  Program p;
  int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so it has to be unpacked before it can be
  // compared with 0 or 2.
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  p.err = rktest::ReadFile(folder / "err.txt");
  return p;
}

// The stub writes started.txt into the working directory it inherits, which is the folder RunLogo
// changed to. It needs the execute permission to be started as a program.
std::string MainMenuStub(const rktest::TempFolder& folder) {
  fs::path stub = folder / "main-menu";
  rktest::WriteFile(stub, "#!/bin/sh\necho started > started.txt\n");
  fs::permissions(stub, fs::perms::owner_all);
  return stub.string();
}

TEST(LogoProgram, PlaysTheTitleIntoTheScreenshotWithItsTonesThenStartsTheMainMenu) {
  rktest::TempFolder folder;
  Program p = RunLogo(folder, "RK_SCREENSHOT=shot.png RK_SOUND_FILE=tones.wav RK_MAIN_MENU=" + MainMenuStub(folder));
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.err, "") << "the pictures of the build's drive A load without a problem";
  EXPECT_EQ(rktest::ReadFile(folder / "started.txt"), "started\n");

  platform::ColourGraphicsAdapter last;
  last.SetFourColourMode();
  ASSERT_EQ(platform::LoadPictureFile(fs::path(RK_BINARY_DIR) / "drive-a" / "logo.pic", last), "");
  // These are the last values of the mode and colour registers that the title sets, so the
  // expected frame is rendered with the same palette as the screenshot.
  last.Out(0x3D8, 0x0A);
  last.Out(0x3D9, 0x10);
  platform::Frame expected = platform::RenderFrame(last);
  platform::Frame shot = rktest::ReadPng(rktest::ReadFile(folder / "shot.png"));
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 200);
  EXPECT_TRUE(shot.pixels == expected.pixels) << "the screenshot is not the logo picture in green, red and yellow";

  // Both lists grow in step, one entry for each tone. The first 25 last one timer tick of 1/18.2
  // second, with pitches from 102 (k = 1) to 138 hertz (k = 25); the next 150 last a quarter of a
  // tick.
  std::vector<double> lengths(25, 1 / 18.2), expected_hertz;
  for (int k = 1; k <= 25; ++k) expected_hertz.push_back(std::floor(100 + 1.5 * k + 0.5));
  for (int v = 1; v <= 50; ++v)
    for (int c = 0; c <= 2; ++c) {
      lengths.push_back(0.25 / 18.2);
      expected_hertz.push_back(c * v + 300);
    }
  rktest::Wav wav = rktest::ReadWav(rktest::ReadFile(folder / "tones.wav"));
  // 25 + 37.5 = 62.5 ticks make about 3.43 seconds. An exact match means that no silence was
  // recorded between the tones, which the division into lengths below relies on.
  EXPECT_EQ(wav.samples.size(), static_cast<std::size_t>(std::llround((25 + 150 * 0.25) / 18.2 * wav.rate)));
  std::vector<double> measured = rktest::ToneFrequencies(wav, lengths);
  ASSERT_EQ(measured.size(), expected_hertz.size());
  for (std::size_t i = 0; i < measured.size(); ++i)
    EXPECT_NEAR(measured[i], expected_hertz[i], 0.5) << "tone " << i + 1;
}

TEST(LogoProgram, NamesAPictureItCannotLoadAndPlaysOn) {
  rktest::TempFolder folder, drive_a;
  for (const char* name : {"data1.pic", "data2.pic", "logo.pic"})
    fs::copy_file(fs::path(RK_BINARY_DIR) / "drive-a" / name, drive_a / name);
  // The damage is done to a copy, so the build's own pictures stay usable for the other tests.
  rktest::WriteFile(drive_a / "logo.pic", "not a picture");
  Program p = RunLogo(folder, "RK_DRIVE_A='" + drive_a.path().string() +
                                  "' RK_SOUND_FILE=tones.wav RK_MAIN_MENU=" + MainMenuStub(folder));
  EXPECT_EQ(p.status, 0);
  EXPECT_NE(p.err.find("logo: " + (drive_a / "logo.pic").string() + ": it is not a picture file"), std::string::npos)
      << p.err;
  EXPECT_EQ(rktest::ReadFile(folder / "started.txt"), "started\n");
}

TEST(LogoProgram, RefusesSettingsItCannotUse) {
  rktest::TempFolder folder;
  struct Case {
    const char* settings;
    const char* named;
  } cases[] = {
      {"RK_VIDEO_MODE=colour", "RK_VIDEO_MODE"},
      {"RK_TIME_SCALE=fast", "RK_TIME_SCALE"},
      {"RK_SOUND=loud", "RK_SOUND"},
  };
  // Status 2 marks a setting that was refused, and the message has to name the variable so that
  // the user can tell which one to correct.
  for (const auto& c : cases) {
    Program p = RunLogo(folder, c.settings);
    EXPECT_EQ(p.status, 2) << c.settings;
    EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
  }
}

}  // namespace
