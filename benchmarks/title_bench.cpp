// rk-title-bench: the title's figures on a desktop (make bench runs it under
// Xvfb).
//   rk-title-bench floor DRIVE_A
//     The floor logo is measured against: the same title, its frames at the
//     same moments, each uploaded whole and shown with one scaled copy into a
//     window of logo's size, and nothing more. Prints its processor time.
//   rk-title-bench timing DRIVE_A
//     The title in logo's own window while every processor is kept busy:
//     prints how long the frame of step 8 took to draw against its length, and
//     how often the program woke at the last wait.
#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "logo/pauses.h"
#include "logo/title.h"
#include "platform/model/cga_render.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system/bell_speaker.h"
#include "platform/system/clocks.h"
#include "platform/system/system_random.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;

class NoKeys : public platform::KeySource {
 public:
  std::string ReadKey() override { return "\x1b"; }
  std::optional<std::string> PollKey() override { return std::nullopt; }
};

// The least a window showing the title's frames does: each changed frame
// uploaded whole at 320 x 200 and copied once, scaled, to 4:3 in the window.
class FloorDisplay : public platform::GraphicsDisplay {
 public:
  FloorDisplay() {
    SDL_Init(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("The Reelkeeper", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_RESIZABLE);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  }
  ~FloorDisplay() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  bool Ready() const { return texture_ != nullptr; }

  void Refresh(const platform::ColourGraphicsAdapter& adapter) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    if (adapter.Version() == shown_) return;
    shown_ = adapter.Version();
    platform::Frame frame = platform::RenderFrame(adapter);
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const platform::sdl::ShownArea area = platform::sdl::FourByThreeIn(width, height);
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }
  bool Closed() const override { return false; }
  std::chrono::microseconds RefreshPeriod() const override {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
      return std::chrono::microseconds(1000000 / mode.refresh_rate);
    return platform::kSixtyHertz;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t shown_ = ~std::uint64_t{0};
};

// logo's window, noting when the frame of step 8 is first seen and when it is
// seen whole, and when the last picture is up.
class TimingDisplay : public platform::GraphicsDisplay {
 public:
  explicit TimingDisplay(platform::GraphicsDisplay& window) : window_(window) {}
  void Refresh(const platform::ColourGraphicsAdapter& a) override {
    window_.Refresh(a);
    auto now = Steady::now();
    if (!frame_start && a.Pixel(15, 10) == 1) frame_start = now;
    if (!frame_end && a.Pixel(15, 11) == 1) frame_end = now;  // the frame's last new pixel
    if (!last_wait && a.ColourSelect() == 0x10) last_wait = now;
  }
  bool Closed() const override { return window_.Closed(); }
  std::chrono::microseconds RefreshPeriod() const override { return window_.RefreshPeriod(); }

  std::optional<Steady::time_point> frame_start, frame_end, last_wait;

 private:
  platform::GraphicsDisplay& window_;
};

// logo's clock: sleeps the window's events cut short, each one counted once
// the last picture is up.
class CountingClock : public platform::Clock {
 public:
  CountingClock(platform::sdl::GraphicsWindow& window, const TimingDisplay& display)
      : window_(window), display_(display) {}
  Steady::time_point Now() override { return Steady::now(); }
  void Sleep(std::chrono::microseconds duration) override {
    window_.SleepUntilEvent(duration);
    if (display_.last_wait) ++wakes_at_last_wait;
  }
  int wakes_at_last_wait = 0;

 private:
  platform::sdl::GraphicsWindow& window_;
  const TimingDisplay& display_;
};

double ProcessorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

logo::TitleResult Play(platform::GraphicsDisplay& display, platform::KeySource& keys, platform::Clock& clock,
                       const std::filesystem::path& drive_a) {
  platform::SilentSpeaker speaker;
  platform::SystemRandom random;
  platform::ColourGraphicsAdapter adapter;
  platform::Drive drive(std::filesystem::current_path(), drive_a);
  logo::TitleDevices devices{adapter, display, keys, speaker, random, clock, drive};
  return logo::PlayTitle(devices);
}

int Floor(const std::filesystem::path& drive_a) {
  FloorDisplay display;
  if (!display.Ready()) {
    std::fprintf(stderr, "rk-title-bench: no window opens\n");
    return 1;
  }
  NoKeys keys;
  platform::SteadyClock clock;
  Play(display, keys, clock, drive_a);
  std::printf("floor-cpu-s %.2f\n", ProcessorSeconds());
  return 0;
}

// A busy loop on every processor until the timing has been taken.
std::vector<pid_t> KeepBusy() {
  std::vector<pid_t> busy;
  long processors = sysconf(_SC_NPROCESSORS_ONLN);
  for (long i = 0; i < processors; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      for (;;) asm volatile("");
    }
    if (pid > 0) busy.push_back(pid);
  }
  return busy;
}

int Timing(const std::filesystem::path& drive_a) {
  auto window = platform::sdl::OpenGraphicsWindow("The Reelkeeper");
  if (!window) {
    std::fprintf(stderr, "rk-title-bench: no window opens\n");
    return 1;
  }
  window->Show();
  TimingDisplay display(*window);
  CountingClock clock(*window, display);
  std::vector<pid_t> busy = KeepBusy();
  Play(display, *window, clock, drive_a);
  auto end = Steady::now();
  for (pid_t pid : busy) kill(pid, SIGKILL);
  for (pid_t pid : busy) waitpid(pid, nullptr, 0);
  window->Close();
  if (!display.frame_start || !display.frame_end || !display.last_wait) {
    std::fprintf(stderr, "rk-title-bench: the title was not seen whole\n");
    return 1;
  }
  using Ms = std::chrono::duration<double, std::milli>;
  std::printf("border-ms %.0f\n", Ms(*display.frame_end - *display.frame_start).count());
  std::printf("border-expected-ms %.0f\n", Ms(916 * logo::Counts(logo::kFramePixel)).count());
  std::printf("busy-processors %zu\n", busy.size());
  double wait_seconds = std::chrono::duration<double>(end - *display.last_wait).count();
  std::printf("last-wait-wakes-per-s %.1f\n", clock.wakes_at_last_wait / wait_seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "floor") return Floor(argv[2]);
  if (mode == "timing") return Timing(argv[2]);
  std::fprintf(stderr, "usage: rk-title-bench floor|timing DRIVE_A\n");
  return 2;
}
