// The terminal session: the renderer, raw input through the key decoder, the
// signals, and the devices set up from the RK_* settings.
#include "platform/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <functional>

#include "platform/model/key_decoder.h"
#include "platform/model/keys.h"
#include "platform/model/row_notice.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/backup_folder.h"
#include "platform/settings/sound_choice.h"
#include "platform/system/bell_speaker.h"
#include "platform/system/clocks.h"
#include "platform/system/printer_port.h"
#include "platform/system/program_start.h"
#include "platform/system/system_random.h"
#include "platform/system/wav_speaker.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/signals.h"

namespace platform::terminal {
namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The screen model on the terminal, with the notice that stands on row 25.
class TerminalDisplay : public TextDisplay {
 public:
  TerminalDisplay(Renderer& renderer, TextScreen& screen) : renderer_(renderer), screen_(screen) {}
  void Present() override {
    notice_.BeforeShow(screen_);
    renderer_.Draw(screen_);
  }
  void Notice(std::string_view text) override { notice_.Raise(text); }
  bool NoticeStanding() const override { return notice_.Standing(); }
  void KeyRead() {
    notice_.KeyRead();
    renderer_.KeyRead();
  }

 private:
  Renderer& renderer_;
  TextScreen& screen_;
  StandingNotice notice_;
};

// The printer port, with the screen shown when a job begins: starting a
// printer command or writing to a slow device can take a while.
class JobPrinter : public Printer {
 public:
  JobPrinter(PrinterPort& port, TextDisplay& display) : port_(port), display_(display) {}
  void Send(std::string_view bytes) override {
    if (!in_job_) display_.Present();
    in_job_ = true;
    port_.Send(bytes);
  }
  void EndJob() {
    in_job_ = false;
    port_.EndJob();
  }

 private:
  PrinterPort& port_;
  TextDisplay& display_;
  bool in_job_ = false;
};

// The keyboard: bytes read in raw mode, decoded with the time they came.
// Ctrl+C is no signal in raw mode, just the character 3, which the screens
// ignore like any other unexpected key, so it cannot lose unsaved work.
class TerminalKeys : public KeySource {
 public:
  // `suspend` gives the terminal back, stops the job and takes the terminal
  // again once it goes on.
  TerminalKeys(Renderer& renderer, TerminalDisplay& display, JobPrinter& printer, std::function<void()> suspend)
      : renderer_(renderer),
        display_(display),
        printer_(printer),
        suspend_(std::move(suspend)),
        decoder_(renderer.TerminalKeys()) {}

  std::string ReadKey() override {
    for (;;) {
      CheckSignals();
      if (auto key = NextKey()) return *key;
      printer_.EndJob();  // the program waits: what it printed is one job
      display_.Present();
      Wait(true);
    }
  }

  std::optional<std::string> PollKey() override {
    CheckSignals();
    display_.Present();
    Wait(false);
    return NextKey();
  }

 private:
  void CheckSignals() {
    if (EndRequested() || gone_) throw TerminalGone();
    if (TakeSuspend()) suspend_();
    if (TakeContinue()) renderer_.Resize();  // stopped from outside: drawn anew
    if (TakeResize()) {
      renderer_.Resize();
      display_.Present();
    }
  }

  std::optional<std::string> NextKey() {
    decoder_.Tick(std::chrono::steady_clock::now());
    Collect();
    // Ctrl+Z (no signal in raw mode) suspends the program where it waits.
    while (!ready_.empty() && ready_.front() == keys::Char(kCtrlZ)) {
      ready_.pop_front();
      suspend_();
    }
    if (ready_.empty()) return std::nullopt;
    std::string key = std::move(ready_.front());
    ready_.pop_front();
    display_.KeyRead();
    return key;
  }

  // Keys typed while the terminal is too small to show the screen are dropped:
  // the user cannot see what they would act on. They are judged by the size
  // when they were read, before a resize that came with them is taken.
  void Collect() {
    while (auto key = decoder_.Next()) {
      if (!renderer_.TooSmall()) ready_.push_back(std::move(*key));
    }
  }

  // Waits for input (or only looks, when `block` is false) and feeds it to the decoder.
  void Wait(bool block) {
    int timeout = 0;
    if (block) {
      timeout = -1;
      if (auto deadline = decoder_.Deadline()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
      }
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeDescriptor(), POLLIN, 0}};
    int ready = ::poll(fds, WakeDescriptor() >= 0 ? 2 : 1, timeout);
    if (ready <= 0) return;  // a timeout, or a signal: looked at by the caller
    if (fds[1].revents) DrainWake();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[256];
      ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
      if (n > 0) {
        decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), std::chrono::steady_clock::now());
        Collect();
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        gone_ = true;  // the terminal has hung up
      }
    }
  }

  static constexpr char kCtrlZ = 26;

  Renderer& renderer_;
  TerminalDisplay& display_;
  JobPrinter& printer_;
  std::function<void()> suspend_;
  KeyDecoder decoder_;
  std::deque<std::string> ready_;
  bool gone_ = false;
};

// The terminal bell for the beep; for a tone the bell and a flash of the
// screen, so that the two sounds stay apart.
class BellSpeaker : public Speaker {
 public:
  BellSpeaker(Renderer& renderer, TextDisplay& display) : renderer_(renderer), display_(display) {}
  void Beep() override {
    display_.Present();
    renderer_.Bell();
  }
  void Tone(double, double) override {
    display_.Present();
    renderer_.Bell();
    renderer_.Flash();
  }

 private:
  Renderer& renderer_;
  TextDisplay& display_;
};

// The speaker the RK_SOUND settings ask for (platform/sound_choice.h); an
// unknown RK_SOUND counts as unset, and where no sound device opens (or none
// can be) the bell stands in.
std::unique_ptr<Speaker> MakeSpeaker(Renderer& renderer, TextDisplay& display) {
  std::string ignored;
  SoundSettings sound = SoundSettingsFromEnvironment(ignored);
  if (!sound.file.empty()) {
    std::string error;
    if (auto file = WavFileSpeaker::Create(sound.file, error)) return file;
  }
  if (sound.choice == SoundChoice::kOff) return std::make_unique<SilentSpeaker>();
  if (LookForSoundDevice(sound.choice)) {
    if (auto audio = sdl::OpenAudioSpeaker()) return audio;
  }
  return std::make_unique<BellSpeaker>(renderer, display);
}

// The clock, on the scale RK_TIME_SCALE gives (tests shorten the pauses with
// it). A pause shows the screen first.
class TerminalClock : public Clock {
 public:
  explicit TerminalClock(TextDisplay& display) : display_(display), scaled_(steady_, TimeScale()) {}
  std::chrono::steady_clock::time_point Now() override { return scaled_.Now(); }
  void Sleep(std::chrono::microseconds duration) override {
    display_.Present();
    scaled_.Sleep(duration);
  }

 private:
  static double TimeScale() {
    std::string ignored;  // the programs refuse a value the rule does not take before this
    return TimeScaleFromEnvironment(ignored);
  }

  TextDisplay& display_;
  SteadyClock steady_;
  ScaledClock scaled_;
};

class Session;

class Starter : public ProgramStarter {
 public:
  explicit Starter(Session& session) : session_(session) {}
  void StartProgram(std::string_view dos_name) override;

 private:
  Session& session_;
};

class Session final : public TerminalSession {
 public:
  explicit Session(const std::filesystem::path& folder)
      : port_(
            Setting("RK_PRINTER"), folder, [this](const std::string& text) { display_.Notice(text); },
            [] { return EndRequested(); }),
        printer_(port_, display_),
        keys_(renderer_, display_, printer_, [this] { SuspendHere(); }),
        speaker_(MakeSpeaker(renderer_, display_)),
        starter_(*this),
        clock_(display_),
        drive_(folder, DriveAFolder(folder)),
        devices_{screen_, display_, keys_, *speaker_, printer_, starter_, random_, clock_, drive_} {
    drive_.SetBackupFolder(BackupFolderSetting(folder, std::getenv("RK_BACKUP_DIR")));
    InstallSignalHandlers(saved_mode_, renderer_.RestoreBytes());
  }
  ~Session() override { Close(); }

  Devices& devices() override { return devices_; }
  void SetColourMode(ColourMode mode) override { renderer_.SetColourMode(mode); }

  // The screen as it stands, before the terminal is given to another program.
  void Present() { display_.Present(); }

  void Close() override {
    printer_.EndJob();
    renderer_.Close();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode_);
    RemoveSignalHandlers();
  }

  bool CloseKeepingScreen() override {
    if (!renderer_.HasOwnScreen()) {
      Close();
      return false;
    }
    printer_.EndJob();
    display_.Present();  // the last screen, drawn as it stands
    renderer_.Close(false);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode_);
    RemoveSignalHandlers();
    return true;
  }

  void Suspend() override {
    printer_.EndJob();
    renderer_.Suspend();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode_);
  }

  void SuspendOnOwnScreen() override {
    printer_.EndJob();
    renderer_.Suspend(false);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode_);
  }

  void Resume() override {
    renderer_.Resume();
    display_.Present();
  }

  // Ctrl+Z or a SIGTSTP from outside, seen at a key wait: the terminal is
  // given back (the folder lock and all else are kept), the job stops, and on
  // fg the screen is drawn again with the program waiting where it was.
  void SuspendHere() {
    Suspend();
    StopThisJob();
    Resume();
  }

  void AwaitKeyOutside(std::string_view prompt) override {
    ssize_t ignored = ::write(STDOUT_FILENO, prompt.data(), prompt.size());
    (void)ignored;
    termios mode = saved_mode_;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    for (;;) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeDescriptor(), POLLIN, 0}};
      int ready = ::poll(fds, WakeDescriptor() >= 0 ? 2 : 1, -1);
      if (ready > 0 && fds[1].revents) DrainWake();
      if (EndRequested()) break;
      if (ready > 0 && fds[0].revents) {
        char bytes[64];
        ignored = ::read(STDIN_FILENO, bytes, sizeof bytes);
        break;
      }
    }
    // The rest of a function key's bytes must not reach the next screen.
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode_);
    ignored = ::write(STDOUT_FILENO, "\r\n", 2);
  }

 private:
  static std::filesystem::path DriveAFolder(const std::filesystem::path& folder) {
    std::string setting = Setting("RK_DRIVE_A");
    return setting.empty() ? folder : std::filesystem::path(setting);
  }

  static termios SavedMode() {
    termios mode{};
    ::tcgetattr(STDIN_FILENO, &mode);
    return mode;
  }

  termios saved_mode_ = SavedMode();
  Renderer renderer_;
  TextScreen screen_;
  TerminalDisplay display_{renderer_, screen_};
  PrinterPort port_;
  JobPrinter printer_;
  TerminalKeys keys_;
  std::unique_ptr<Speaker> speaker_;
  Starter starter_;
  SystemRandom random_;
  TerminalClock clock_;
  Drive drive_;
  Devices devices_;
};

// The last screen is shown and the terminal given back first.
void Starter::StartProgram(std::string_view dos_name) {
  session_.Present();
  session_.Close();
  ReplaceProgram(dos_name);
}

}  // namespace

std::optional<int> TerminalColours() { return TerminalColourCount(std::getenv("TERM")); }

std::unique_ptr<TerminalSession> OpenTerminal(const std::filesystem::path& folder) {
  return std::make_unique<Session>(folder);
}

}  // namespace platform::terminal
