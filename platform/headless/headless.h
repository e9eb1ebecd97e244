// A headless console for tests: the screen model, a scripted keyboard, and
// recorders for sounds, printer bytes and program starts.
#pragma once

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/row_notice.h"
#include "platform/system/devices.h"

namespace platform::headless {

// Thrown by ReadKey when the key script has run out, so that a test can tell a
// command that wanted more keys from one that returned.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Thrown by the headless StartProgram: the program would have ended here.
struct ProgramStarted : std::runtime_error {
  explicit ProgramStarted(std::string name) : std::runtime_error("started " + name), dos_name(std::move(name)) {}
  std::string dos_name;
};

// Turns a key script into key texts. Plain characters stand for themselves;
// names in braces stand for other keys: {F1}..{F12}, {S-F1}..{S-F10} (with
// Shift), {RET}, {BS}, {^E}, {ESC}, {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END}
// {PGUP} {PGDN} {INS} {DEL}, {LBRACE}.
// Throws std::invalid_argument on an unknown name.
std::vector<std::string> ParseKeyScript(std::string_view script);

class ScriptKeys : public KeySource {
 public:
  void Type(std::string_view script);
  std::string ReadKey() override;
  std::optional<std::string> PollKey() override;
  std::size_t Remaining() const { return queue_.size(); }
  std::size_t KeysRead() const { return read_; }

 private:
  std::deque<std::string> queue_;
  std::size_t read_ = 0;
};

struct Sound {
  enum Kind { kBeep, kTone } kind;
  double hertz = 0;
  double ticks = 0;
  bool operator==(const Sound&) const = default;
};

class RecordingSpeaker : public Speaker {
 public:
  void Beep() override { sounds.push_back({Sound::kBeep}); }
  void Tone(double hertz, double ticks) override { sounds.push_back({Sound::kTone, hertz, ticks}); }
  int Beeps() const;
  int Tones() const;
  std::vector<Sound> sounds;
};

// Keeps every screen presented, as the terminal would have sent it: a copy
// each time the screen has changed since the last one. The keyboard of the
// headless console presents before every key, as the terminal's does, and a
// notice stands on row 25 as it does on the terminal.
class RecordingDisplay : public TextDisplay {
 public:
  explicit RecordingDisplay(TextScreen& screen) : screen_(screen) {}
  void Present() override;
  void Notice(std::string_view text) override;
  bool NoticeStanding() const override { return notice_.Standing(); }
  void KeyRead() { notice_.KeyRead(); }
  // True when some presented screen showed the text on one of its rows.
  bool Presented(std::string_view text) const;
  std::vector<TextScreen> frames;
  // Every notice raised, as given.
  std::vector<std::string> notices;

 private:
  TextScreen& screen_;
  std::uint64_t shown_version_ = ~std::uint64_t{0};
  StandingNotice notice_;
};

class RecordingPrinter : public Printer {
 public:
  void Send(std::string_view data) override { bytes.append(data); }
  std::string bytes;
};

class RecordingStarter : public ProgramStarter {
 public:
  void StartProgram(std::string_view dos_name) override {
    started.emplace_back(dos_name);
    throw ProgramStarted(std::string(dos_name));
  }
  std::vector<std::string> started;
};

// A linear congruential source, seeded, so that tests are repeatable.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(unsigned seed = 1) : state_(seed) {}
  double Next() override;
  void Seed(unsigned seed) { state_ = seed; }

 private:
  unsigned long long state_;
};

// A clock that only moves when slept on.
class FakeClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now; }
  void Sleep(std::chrono::microseconds duration) override {
    now += duration;
    slept += duration;
  }
  std::chrono::steady_clock::time_point now{};
  std::chrono::microseconds slept{0};
};

// The whole set. The drive's folders default to the current directory.
class HeadlessConsole {
 public:
  explicit HeadlessConsole(std::filesystem::path folder = std::filesystem::current_path());
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  void Type(std::string_view script) { keys.Type(script); }
  Devices& devices() { return devices_; }

  TextScreen screen;
  RecordingDisplay display{screen};
  ScriptKeys keys;
  RecordingSpeaker speaker;
  RecordingPrinter printer;
  RecordingStarter starter;
  SeededRandom random;
  FakeClock clock;
  Drive drive;

 private:
  // The keys as the devices hand them out: the screen is presented first.
  class PresentingKeys : public KeySource {
   public:
    PresentingKeys(RecordingDisplay& display, KeySource& keys) : display_(display), keys_(keys) {}
    std::string ReadKey() override {
      display_.Present();
      std::string key = keys_.ReadKey();
      display_.KeyRead();
      return key;
    }
    std::optional<std::string> PollKey() override {
      display_.Present();
      std::optional<std::string> key = keys_.PollKey();
      if (key) display_.KeyRead();
      return key;
    }

   private:
    RecordingDisplay& display_;
    KeySource& keys_;
  };

  PresentingKeys presenting_keys_{display, keys};
  Devices devices_;
};

}  // namespace platform::headless
