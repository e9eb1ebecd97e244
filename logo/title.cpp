// The animated title, step by step.
#include "logo/title.h"

#include <cmath>

#include "logo/pacer.h"
#include "logo/pauses.h"
#include "platform/model/picture_file.h"
#include "platform/model/tones.h"

namespace logo {
namespace {

using platform::PasteRule;
using Cga = platform::ColourGraphicsAdapter;

// Runs the sequence once. Drawing changes the adapter's memory, and the pacer's refreshes bring it
// to the display; a refresh that finds the window closed throws WindowClosed, which leaves Play at
// whatever step it has reached.
class Title {
 public:
  Title(TitleDevices& d, TitleResult& result) : d_(d), result_(result), pacer_(d.clock, d.display, d.adapter) {}

  void Play() {
    Cga& a = d_.adapter;
    a.SetFourColourMode();
    a.Out(Cga::kModeControlPort, 0xFF);
    Load(kFirstPicture);
    // The pieces must be cut while the first picture is still in adapter memory; the copies in
    // result_ outlast the clear below.
    for (int i = 0; i < 4; ++i) {
      const PieceArea& area = kPieceAreas[i];
      result_.pieces[i] = platform::CutPiece(a, area.x1, area.y1, area.x2, area.y2);
    }
    a.ClearMemory();
    pacer_.PauseCounts(kAfterClear);
    a.Out(Cga::kModeControlPort, 0x0E);

    // Two lines move apart from row 100: i = 0 draws row 100 twice, i = 99 draws rows 1 and 199,
    // so row 0 stays unfilled.
    for (int i = 0; i <= 99; ++i) {
      pacer_.PauseCounts(kFillStep);
      platform::DrawLine(a, 0, 100 - i, 319, 100 - i, 3);
      platform::DrawLine(a, 0, 100 + i, 319, 100 + i, 3);
    }
    DrawFrame();
    pacer_.PauseCounts(kAfterFrame);

    for (int k = 1; k <= 25; ++k) {
      platform::DrawBox(a, 68 - 2 * k, 106 - 3 * k, 68 + 2 * k, 106 + 3 * k, 2);
      // This box starts with its corners reversed, (74, 112)-(62, 100) at k = 1, is flat at k = 3
      // and grows to (26, 40)-(110, 172) at k = 25.
      platform::DrawBox(a, 76 - 2 * k, 115 - 3 * k, 60 + 2 * k, 97 + 3 * k, 3);
      Sound((200 + 3 * k + 1) / 2, 1);  // 100 + 1.5 K, halves upward
    }

    Paste(0, 4, 30, PasteRule::kAnd);
    pacer_.PauseCounts(kBetweenPastes);
    Paste(0, 4, 30, PasteRule::kCopy);
    pacer_.PauseCounts(kAfterReel);
    Paste(1, 120, 27, PasteRule::kAnd);
    Blink(3);
    // No refresh falls between these three pastes, so they first show together, along with the
    // first ray.
    Paste(3, 65, 31, PasteRule::kCopy);
    Paste(1, 120, 27, PasteRule::kAnd);
    Paste(2, 60, 30, PasteRule::kCopy);

    for (int v = 1; v <= 50; ++v) {
      for (int c = 0; c <= 2; ++c) {
        int r2 = static_cast<int>(d_.random.Next() * 40);
        int r1 = static_cast<int>(d_.random.Next() * 100);
        platform::DrawLine(a, 138, 50, 88 + r1, 30 + r2, c);
        Sound(c * v + 300, 0.25);
      }
    }
    Blink(6);

    Load(kSecondPicture);
    pacer_.WaitForKey(d_.keys, Counts(kPictureWait));
    // The ports are set after the wait, so that the second picture keeps its look until then, and
    // before Load, whose refresh shows the new picture.
    a.Out(Cga::kModeControlPort, 0x0A);
    a.Out(Cga::kColourSelectPort, 0x10);
    Load(kLogoPicture);
    pacer_.WaitForKey(d_.keys, Counts(kPictureWait));
  }

 private:
  void Load(const char* dos_name) {
    // An empty string means success; a failure is noted and the title goes on with what the
    // adapter holds.
    std::string problem = platform::LoadPictureFile(d_.drive.Resolve(dos_name), d_.adapter);
    if (!problem.empty()) result_.problems.push_back(problem);
    pacer_.Refresh();
  }

  void Paste(int piece, int x, int y, PasteRule rule) {
    platform::PastePiece(d_.adapter, result_.pieces[piece], x, y, rule);
  }

  // One pixel at a time: top edge rightwards, right edge down, bottom edge
  // leftwards, left edge up.
  void DrawFrame() {
    auto dot = [&](int x, int y) {
      d_.adapter.SetPixel(x, y, 1);
      pacer_.PauseCounts(kFramePixel);
    };
    // Each edge includes both its ends, so the four corners are drawn and paused for twice: 918
    // dots, about 0.46 seconds.
    for (int x = 15; x <= 305; ++x) dot(x, 10);
    for (int y = 10; y <= 177; ++y) dot(305, y);
    for (int x = 305; x >= 15; --x) dot(x, 177);
    for (int y = 177; y >= 10; --y) dot(15, y);
  }

  void Blink(int times) {
    for (int n = 0; n < times; ++n) {
      d_.adapter.SetPixel(214, 36, 0);
      d_.adapter.SetPixel(214, 39, 0);
      pacer_.PauseCounts(kBlinkHalf);
      d_.adapter.SetPixel(214, 36, 1);
      d_.adapter.SetPixel(214, 39, 1);
      pacer_.PauseCounts(kBlinkHalf);
    }
  }

  // The speaker plays the tone while the title waits out its length.
  void Sound(int hertz, double ticks) {
    d_.speaker.Tone(hertz, ticks);
    pacer_.Pause(std::chrono::microseconds(std::llround(ticks / platform::kTicksPerSecond * 1e6)));
  }

  TitleDevices& d_;
  TitleResult& result_;
  Pacer pacer_;
};

}  // namespace

TitleResult PlayTitle(TitleDevices& d) {
  // Declared outside the try block, so that the problems and pieces gathered before the window
  // closed are still returned.
  TitleResult result;
  try {
    Title(d, result).Play();
  } catch (const WindowClosed&) {
    result.window_closed = true;
  }
  return result;
}

}  // namespace logo
