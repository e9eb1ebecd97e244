// Square-wave tones and the WAV file they are rendered into.
#include "platform/model/tones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/wav_speaker.h"
#include "tests/support/media.h"
#include "tests/support/rig.h"

namespace {

TEST(SquareWave, ShortTonesKeepTheirLengthOnAverage) {
  platform::SquareWaveSynth synth(44100);
  std::vector<std::int16_t> samples;
  // One synth makes all the tones, so it can carry the fraction of a sample from call to call. The
  // total is 90865; rounding each tone by itself to 606 would give 90900, and cutting to 605 would
  // give 90750.
  for (int i = 0; i < 150; ++i) synth.Tone(300, 0.25 / platform::kTicksPerSecond, samples);
  // 150 quarter ticks, each 605.77 samples: none is lost to rounding.
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(150 * 0.25 / 18.2 * 44100)));
}

TEST(SquareWave, ToneHasItsFrequencyAndSilenceHasNone) {
  platform::SquareWaveSynth synth(44100);
  // 300 and 301 guard against periods of whole samples: 301 Hz needs 146.5, and rounding that to
  // 147 would sound 300 Hz, outside the 0.5 allowed.
  for (double hertz : {102.0, 138.0, 300.0, 301.0, 400.0, 800.0}) {
    std::vector<std::int16_t> samples;
    synth.Tone(hertz, 0.25 / 18.2, samples);
    EXPECT_NEAR(rktest::SquareWaveFrequency(samples.data(), samples.size(), 44100), hertz, 0.5) << hertz;
    // A tone starts in its high half, whatever the same synth played before.
    EXPECT_GT(samples.front(), 0);
  }
  std::vector<std::int16_t> quiet;
  // Zero hertz is a rest that still takes its time: 0.1 s is 4410 samples.
  synth.Tone(0, 0.1, quiet);
  EXPECT_EQ(quiet.size(), 4410u);
  for (auto s : quiet) ASSERT_EQ(s, 0);
}

TEST(WavFileSpeaker, TheFileIsCompleteAfterEverySound) {
  rktest::TempFolder folder;
  std::string error;
  auto speaker = platform::WavFileSpeaker::Create(folder / "tones.wav", error);
  ASSERT_TRUE(speaker) << error;
  speaker->Tone(165, 10);
  // The speaker is still open here, so the sizes in the header must be right after each sound and
  // not only at closing.
  rktest::Wav first = rktest::ReadWav(rktest::ReadFile(folder / "tones.wav"));
  EXPECT_EQ(first.rate, 44100);
  EXPECT_EQ(first.channels, 1);
  EXPECT_EQ(first.bits, 16);
  EXPECT_EQ(first.samples.size(), static_cast<std::size_t>(std::llround(10 / 18.2 * 44100)));

  speaker->Beep();
  rktest::Wav both = rktest::ReadWav(rktest::ReadFile(folder / "tones.wav"));
  std::vector<double> f = rktest::ToneFrequencies(both, {10 / 18.2, 0.25});
  ASSERT_EQ(f.size(), 2u);
  EXPECT_NEAR(f[0], 165, 0.2);
  EXPECT_NEAR(f[1], 800, 1);
}

TEST(WavFileSpeaker, AnUnwritableFileIsRefusedWithItsName) {
  rktest::TempFolder folder;
  std::string error;
  // The folder "no" was never made, so the file cannot be created.
  EXPECT_FALSE(platform::WavFileSpeaker::Create(folder / "no" / "tones.wav", error));
  EXPECT_NE(error.find("tones.wav"), std::string::npos) << error;
}

}  // namespace
