// logo: the start-up program. The graphics title in a window on a colour
// display, the text notice otherwise; then the main-menu program.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "logo/logo.h"
#include "logo/notice.h"
#include "logo/settings.h"
#include "platform/model/cga_render.h"
#include "platform/model/keys.h"
#include "platform/model/png_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/plain_command_line.h"
#include "platform/settings/video_mode.h"
#include "platform/system/bell_speaker.h"
#include "platform/system/clocks.h"
#include "platform/system/program_run.h"
#include "platform/system/program_start.h"
#include "platform/system/system_random.h"
#include "platform/system/wav_speaker.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr const char* kWindowTitle = "The Reelkeeper";

// The installed main menu's folder seen from the installed logo's; the build
// puts in the relation of its install folders.
#ifdef RK_INSTALLED_BIN
constexpr const char* kInstalledBin = RK_INSTALLED_BIN;
#else
constexpr const char* kInstalledBin = "../../bin";
#endif

// Where the main menu is looked for: beside logo (the build folder), then in
// the installed bin folder, then on PATH.
platform::ProgramPlaces MainMenuPlaces() {
  std::filesystem::path own = platform::ThisProgram().parent_path();
  return platform::PlacesOfThisProgram({(own / kInstalledBin).lexically_normal()});
}

bool OnTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

// The keyboard of a title played without a window: no key ever comes.
class NoKeys : public platform::KeySource {
 public:
  std::string ReadKey() override { return platform::keys::Char(platform::keys::kEscape); }
  std::optional<std::string> PollKey() override { return std::nullopt; }
};

// The real clock, whose sleeps the window's events cut short: a wait wakes at
// once for a key or an uncovered window, and otherwise only at its end.
class WindowClock : public platform::Clock {
 public:
  explicit WindowClock(platform::sdl::GraphicsWindow& window) : window_(window) {}
  std::chrono::steady_clock::time_point Now() override { return steady_.Now(); }
  void Sleep(std::chrono::microseconds duration) override { window_.SleepUntilEvent(duration); }

 private:
  platform::sdl::GraphicsWindow& window_;
  platform::SteadyClock steady_;
};

// The speaker of the title: the WAV file, the sound device, the bell or none.
struct TitleSound {
  std::unique_ptr<platform::Speaker> owned;
  platform::sdl::AudioSpeaker* audio = nullptr;

  void Close() {
    if (audio) audio->Close(std::chrono::milliseconds(1000));
  }
};

TitleSound OpenTitleSound(const platform::SoundSettings& sound) {
  TitleSound out;
  using platform::SoundChoice;
  if (!sound.file.empty()) {
    std::string error;
    out.owned = platform::WavFileSpeaker::Create(sound.file, error);
    if (out.owned) return out;
    std::cerr << "logo: " << error << "\n";
  }
  if (sound.choice == SoundChoice::kOff) {
    out.owned = std::make_unique<platform::SilentSpeaker>();
    return out;
  }
  if (platform::LookForSoundDevice(sound.choice)) {
    if (auto audio = platform::sdl::OpenAudioSpeaker()) {
      out.audio = audio.get();
      out.owned = std::move(audio);
      return out;
    }
    if (sound.choice == SoundChoice::kAudio) std::cerr << "logo: no sound device opens; using the terminal bell.\n";
  }
  out.owned = std::make_unique<platform::StreamBellSpeaker>(stdout);
  return out;
}

int PlayGraphicsTitle(std::unique_ptr<platform::sdl::GraphicsWindow> window, const logo::Settings& settings) {
  platform::NoDisplay no_display;
  NoKeys no_keys;
  platform::GraphicsDisplay* display = &no_display;
  platform::KeySource* keys = &no_keys;
  if (window) {
    // The window killed from outside, or the desktop gone: the title ends
    // as closing its window ends it, and the main menu comes back.
    platform::sdl::WhenDesktopLost([] {
      std::cerr << "logo: the title's window was closed from outside.\n";
      platform::ReplaceProgram(logo::kMenuAfterTitle, MainMenuPlaces());
    });
    window->Show();
    display = window.get();
    keys = window.get();
  } else {
    std::cerr << "logo: no graphics window can be opened; the title plays unseen.\n";
  }
  TitleSound sound = OpenTitleSound(settings.sound);
  platform::SteadyClock steady;
  std::optional<WindowClock> window_clock;
  if (window) window_clock.emplace(*window);
  platform::ScaledClock clock(window_clock ? static_cast<platform::Clock&>(*window_clock) : steady,
                              settings.time_scale);
  platform::SystemRandom random;
  platform::ColourGraphicsAdapter adapter;
  platform::Drive drive(std::filesystem::current_path(), settings.drive_a);
  platform::ReplacingStarter starter(MainMenuPlaces());
  logo::TitleDevices devices{adapter, *display, *keys, *sound.owned, random, clock, drive};
  logo::GraphicsLogo(devices, starter, [&](const logo::TitleResult& result) {
    if (!settings.screenshot.empty()) {
      std::string problem = platform::WritePngFile(settings.screenshot, platform::RenderFrame(adapter));
      if (!problem.empty()) std::cerr << "logo: " << problem << "\n";
    }
    if (window) window->Close();
    sound.Close();
    std::string problems;
    for (const auto& problem : result.problems) {
      std::cerr << "logo: " << problem << "\n";
      problems += problem + "\n";
    }
    // Started from a launcher, the user sees no terminal: the desktop shows it.
    if (!problems.empty() && window && window->Seen() && !OnTerminal()) {
      platform::sdl::ShowMessageBox(kWindowTitle, "The title could not show all its pictures:\n\n" + problems);
    }
  });
  return 0;
}

// After the notice has been read: the terminal is given back as the shell had
// it, with nothing of the notice left on it, then the main-menu program starts.
class NoticeStarter : public platform::ProgramStarter {
 public:
  explicit NoticeStarter(platform::terminal::TerminalSession& session) : session_(session) {}
  void StartProgram(std::string_view dos_name) override {
    session_.Close();
    platform::ReplaceProgram(dos_name, MainMenuPlaces());
  }

 private:
  platform::terminal::TerminalSession& session_;
};

int ShowTextNotice(int video_mode, const logo::Settings& settings) {
  std::unique_ptr<platform::terminal::TerminalSession> terminal;
  try {
    terminal = platform::terminal::OpenTerminal(std::filesystem::current_path());
  } catch (const std::exception&) {
    // No terminal to show it on: the notice's lines as plain text, and the
    // main menu all the same.
    for (const auto& [row, text] : logo::NoticeRows(video_mode)) std::cout << text << "\n";
    std::cout.flush();
    platform::ReplaceProgram(logo::kMenuAfterNotice, MainMenuPlaces());
  }
  platform::Devices& t = terminal->devices();
  t.drive.SetDriveAFolder(settings.drive_a);
  NoticeStarter starter(*terminal);
  platform::Devices devices{t.screen, t.display, t.keys, t.speaker, t.printer, starter, t.random, t.clock, t.drive};
  console::Console con(devices);
  try {
    logo::TextLogo(con, video_mode);
  } catch (const platform::TerminalGone&) {
    // Told to end (or the terminal went away) at the notice: the terminal is
    // given back and the main menu is not started.
    terminal->Close();
  }
  return 0;
}

std::filesystem::path OwnPath(const char* argv0) {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::absolute(argv0) : path;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = platform::AnswerPlainCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                                                   "logo", logo::UsageText(), std::cout, std::cerr)) {
    return *status;
  }

  std::string error;
  logo::Settings settings = logo::SettingsFromEnvironment(OwnPath(argv[0]), error);
  if (!error.empty()) {
    std::cerr << "logo: " << error << "\n";
    return 2;
  }

  std::unique_ptr<platform::sdl::GraphicsWindow> window;
  platform::DisplayFacts facts = platform::DisplayFactsFromEnvironment();
  facts.terminal_colours = platform::terminal::TerminalColours();
  facts.window_opens = [&] {
    window = platform::sdl::OpenGraphicsWindow(kWindowTitle);
    return window != nullptr;
  };
  platform::VideoMode mode = platform::ReadVideoMode(facts);
  if (!mode.error.empty()) {
    std::cerr << "logo: " << mode.error << "\n";
    return 2;
  }

  if (logo::WantsGraphicsTitle(mode.mode)) {
    if (!window) window = platform::sdl::OpenGraphicsWindow(kWindowTitle);
    return PlayGraphicsTitle(std::move(window), settings);
  }
  window.reset();
  return ShowTextNotice(mode.mode, settings);
}
