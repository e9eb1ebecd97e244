// Every SDL call of the system: the title's window and the sound device.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "platform/model/cga_render.h"
#include "platform/model/cp437.h"
#include "platform/model/frame_scale.h"
#include "platform/model/keys.h"
#include "platform/model/tones.h"

namespace platform::sdl {
namespace {

// SDL is loaded when a window or the sound device is first wanted, not when the
// program starts: linked in, its libraries (the desktop's, the sound servers')
// would more than double the memory of every start, REELKP's included.
#define RK_SDL_FUNCTIONS(X) \
  X(CloseAudioDevice)       \
  X(CreateRenderer)         \
  X(CreateTexture)          \
  X(CreateWindow)           \
  X(Delay)                  \
  X(DestroyRenderer)        \
  X(DestroyTexture)         \
  X(DestroyWindow)          \
  X(GetQueuedAudioSize)     \
  X(GetRendererOutputSize)  \
  X(GetCurrentVideoDriver)  \
  X(GetWindowDisplayMode)   \
  X(GetTicks64)             \
  X(InitSubSystem)          \
  X(LogSetOutputFunction)   \
  X(OpenAudioDevice)        \
  X(PauseAudioDevice)       \
  X(PollEvent)              \
  X(QueueAudio)             \
  X(Quit)                   \
  X(QuitSubSystem)          \
  X(RaiseWindow)            \
  X(RenderClear)            \
  X(RenderCopy)             \
  X(RenderPresent)          \
  X(SetHint)                \
  X(SetRenderDrawColor)     \
  X(SetTextureScaleMode)    \
  X(ShowSimpleMessageBox)   \
  X(ShowWindow)             \
  X(UpdateTexture)          \
  X(WaitEventTimeout)       \
  X(WasInit)

struct Api {
#define RK_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  RK_SDL_FUNCTIONS(RK_SDL_POINTER)
#undef RK_SDL_POINTER
};

Api& Table() {
  static Api api;
  return api;
}

// True once every function has been found in the SDL library.
bool LoadSdl() {
  static const bool loaded = [] {
    Api& api = Table();
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    bool found = true;
#define RK_SDL_FIND(name) \
  found = found && (api.name = reinterpret_cast<decltype(&SDL_##name)>(::dlsym(library, "SDL_" #name)));
    RK_SDL_FUNCTIONS(RK_SDL_FIND)
#undef RK_SDL_FIND
    return found;
  }();
  return loaded;
}

const Api& Sdl() { return Table(); }

// The window shows the picture at 4:3, as a PC monitor did.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;

// The sound libraries below SDL report a missing device on standard error,
// which would land in the middle of a terminal screen; while the device is
// looked for, standard error goes nowhere.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// Once neither the window nor the sound device is open, SDL lets go of all
// it holds (the desktop's message bus among it).
void QuitSubSystem(Uint32 system) {
  Sdl().QuitSubSystem(system);
  if (Sdl().WasInit(SDL_INIT_EVERYTHING) == 0) Sdl().Quit();
}

void DropLogLine(void*, int, SDL_LogPriority, const char*) {}

void KeepSignals() {
  // Ctrl+C in the terminal must end the program, not turn into a window event.
  Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL's own log lines would land in the middle of a terminal screen.
  Sdl().LogSetOutputFunction(DropLogLine, nullptr);
}

std::string Lower(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// SDL's offscreen and dummy drivers open windows that nobody sees.
bool UnseenDriver(const char* driver) {
  std::string name = Lower(driver);
  return name == "offscreen" || name == "dummy";
}

// SDL falls back to the unseen drivers where no desktop answers (over SSH, on
// the Linux console, with a DISPLAY whose server is gone); they count as a
// window only when SDL_VIDEODRIVER names them, as the tests do.
bool UnseenDriverNotAskedFor(const char* driver) {
  if (driver == nullptr) return true;
  if (!UnseenDriver(driver)) return false;
  std::string name = Lower(driver);
  std::string asked = Lower(std::getenv("SDL_VIDEODRIVER"));
  for (std::size_t at = 0; at <= asked.size();) {
    std::size_t comma = asked.find(',', at);
    if (comma == std::string::npos) comma = asked.size();
    if (asked.substr(at, comma - at) == name) return false;
    at = comma + 1;
  }
  return true;
}

std::string KeyText(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return keys::FunctionKey(static_cast<int>(sym - SDLK_F1) + 1);
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::Char(keys::kReturn);
    case SDLK_BACKSPACE:
      return keys::Char(keys::kBackspace);
    case SDLK_ESCAPE:
      return keys::Char(keys::kEscape);
    case SDLK_TAB:
      return keys::Char('\t');
    case SDLK_UP:
      return keys::Extended(keys::kScanUp);
    case SDLK_DOWN:
      return keys::Extended(keys::kScanDown);
    case SDLK_LEFT:
      return keys::Extended(keys::kScanLeft);
    case SDLK_RIGHT:
      return keys::Extended(keys::kScanRight);
    case SDLK_HOME:
      return keys::Extended(keys::kScanHome);
    case SDLK_END:
      return keys::Extended(keys::kScanEnd);
    case SDLK_PAGEUP:
      return keys::Extended(keys::kScanPgUp);
    case SDLK_PAGEDOWN:
      return keys::Extended(keys::kScanPgDn);
    case SDLK_INSERT:
      return keys::Extended(keys::kScanIns);
    case SDLK_DELETE:
      return keys::Extended(keys::kScanDel);
    default:
      break;
  }
  if ((key.keysym.mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z)
    return keys::Char(static_cast<char>(sym - SDLK_a + 1));
  return {};  // characters come as text input; modifiers alone are no key
}

// UTF-8 text input as code page 437 key texts.
void TextKeys(const char* utf8, std::deque<std::string>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t c = *p;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= (0x3F >> more);
    ++p;
    for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    if (auto byte = UnicodeToCp437(c); byte && *byte >= 32) out.push_back(std::string(1, static_cast<char>(*byte)));
  }
}

class SdlWindow final : public GraphicsWindow {
 public:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool seen)
      : window_(window), renderer_(renderer), seen_(seen) {}
  ~SdlWindow() override { Close(); }

  void Show() override {
    if (window_) {
      Sdl().ShowWindow(window_);
      Sdl().RaiseWindow(window_);  // the keys that end the waits go to it
    }
    redraw_ = true;
  }

  void Close() override {
    if (shown_.texture) Sdl().DestroyTexture(shown_.texture);
    shown_.texture = nullptr;
    if (renderer_) Sdl().DestroyRenderer(renderer_);
    if (window_) {
      Sdl().DestroyWindow(window_);
      QuitSubSystem(SDL_INIT_VIDEO);
    }
    renderer_ = nullptr, window_ = nullptr;
  }

  // Draws whenever the picture has changed: the caller paces the calls.
  void Refresh(const ColourGraphicsAdapter& adapter) override {
    Pump();
    if (!window_ || closed_) return;
    if (redraw_ || adapter.Version() != shown_version_) {
      Draw(RenderFrame(adapter));
      shown_version_ = adapter.Version();
      redraw_ = false;
    }
  }

  std::chrono::microseconds RefreshPeriod() const override {
    SDL_DisplayMode mode{};
    if (window_ && Sdl().GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
      return std::chrono::microseconds(1000000 / mode.refresh_rate);
    return kSixtyHertz;
  }

  // A wait for the window's next event; below a millisecond, a plain sleep.
  void SleepUntilEvent(std::chrono::microseconds longest) override {
    auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    SDL_Event event;
    if (!window_ || closed_ || whole.count() < 1) {
      if (longest.count() > 0) std::this_thread::sleep_for(longest);
    } else if (Sdl().WaitEventTimeout(&event, static_cast<int>(whole.count()))) {
      Take(event);
      Pump();
    }
  }

  bool Closed() const override { return closed_; }
  bool Seen() const override { return seen_; }

  std::optional<std::string> PollKey() override {
    Pump();
    if (pending_.empty()) return std::nullopt;
    std::string key = std::move(pending_.front());
    pending_.pop_front();
    return key;
  }

  std::string ReadKey() override {
    for (;;) {
      if (auto key = PollKey()) return *key;
      if (closed_ || !window_) return keys::Char(keys::kEscape);
      Sdl().WaitEventTimeout(nullptr, 50);
    }
  }

 private:
  void Pump() {
    if (!window_) return;
    SDL_Event event;
    while (Sdl().PollEvent(&event)) Take(event);
  }

  void Take(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          redraw_ = true;
        break;
      case SDL_KEYDOWN:
        if (std::string key = KeyText(event.key); !key.empty()) pending_.push_back(std::move(key));
        break;
      case SDL_TEXTINPUT:
        TextKeys(event.text.text, pending_);
        break;
      default:
        break;
    }
  }

  // The frame at 4:3 in the middle of the window. An axis the window shows at
  // a whole multiple of the frame's is stretched by the copy (nearest pixel,
  // which is exact there); any other is scaled on the processor in one pass
  // (SharpScaler) to the shown size, only the rows that changed since the
  // last draw, so that the texture the copy reads stays small.
  void Draw(const Frame& frame) {
    int width = 0, height = 0;
    Sdl().GetRendererOutputSize(renderer_, &width, &height);
    const ShownArea area = FourByThreeIn(width, height);
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    if (target.w <= 0 || target.h <= 0 || frame.width <= 0 || frame.height <= 0) return;
    int across = target.w % frame.width == 0 ? frame.width : target.w;
    int down = target.h % frame.height == 0 ? frame.height : target.h;
    RowSpan rows = scaler_.Scale(frame, across, down);
    bool fresh = shown_.texture == nullptr || shown_.width != across || shown_.height != down;
    if (!Texture(shown_, across, down)) return;
    if (fresh) rows = {0, down};
    if (!rows.Empty()) {
      SDL_Rect band{0, rows.first, across, rows.end - rows.first};
      const std::uint32_t* first = scaler_.Pixels().data() + static_cast<std::size_t>(rows.first) * across;
      Sdl().UpdateTexture(shown_.texture, &band, first, across * static_cast<int>(sizeof(std::uint32_t)));
    }
    Sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    Sdl().RenderClear(renderer_);
    Sdl().RenderCopy(renderer_, shown_.texture, nullptr, &target);
    Sdl().RenderPresent(renderer_);
  }

  struct SizedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // Makes the texture anew when its size changes; false when it cannot be made.
  bool Texture(SizedTexture& t, int width, int height) {
    if (t.texture && t.width == width && t.height == height) return true;
    if (t.texture) Sdl().DestroyTexture(t.texture);
    t.texture = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    t.width = width;
    t.height = height;
    if (t.texture) Sdl().SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    return t.texture != nullptr;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool seen_;
  SharpScaler scaler_;
  SizedTexture shown_;  // the picture as the copy stretches it
  std::uint64_t shown_version_ = ~std::uint64_t{0};
  bool redraw_ = true;
  bool closed_ = false;
  std::deque<std::string> pending_;
};

class SdlSpeaker final : public AudioSpeaker {
 public:
  SdlSpeaker(SDL_AudioDeviceID device, int rate) : device_(device), synth_(rate) {}
  ~SdlSpeaker() override { Close(std::chrono::milliseconds(0)); }

  void Beep() override { Queue(kBeepHertz, kBeepSeconds); }
  void Tone(double hertz, double ticks) override { Queue(hertz, ticks / kTicksPerSecond); }

  void Close(std::chrono::milliseconds longest) override {
    if (!device_) return;
    Uint64 end = Sdl().GetTicks64() + static_cast<Uint64>(longest.count());
    while (Sdl().GetQueuedAudioSize(device_) > 0 && Sdl().GetTicks64() < end) Sdl().Delay(5);
    Sdl().CloseAudioDevice(device_);
    QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }

 private:
  void Queue(double hertz, double seconds) {
    if (!device_) return;
    samples_.clear();
    // A short lead of silence when the device has run dry keeps the tones
    // that follow from stuttering while the program paces them.
    if (Sdl().GetQueuedAudioSize(device_) == 0) synth_.Tone(0, 0.03, samples_);
    synth_.Tone(hertz, seconds, samples_);
    Sdl().QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
  }

  SDL_AudioDeviceID device_;
  SquareWaveSynth synth_;
  std::vector<std::int16_t> samples_;
};

}  // namespace

ShownArea FourByThreeIn(int width, int height) {
  ShownArea area{0, 0, width, height};
  if (width * 3 > height * 4) {
    area.w = height * 4 / 3;
    area.x = (width - area.w) / 2;
  } else {
    area.h = width * 3 / 4;
    area.y = (height - area.h) / 2;
  }
  return area;
}

std::unique_ptr<GraphicsWindow> OpenGraphicsWindow(const std::string& title) {
  if (!LoadSdl()) return nullptr;
  KeepSignals();
  QuietStandardError quiet;  // the desktop's libraries say why none answers
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  const char* driver = Sdl().GetCurrentVideoDriver();
  if (UnseenDriverNotAskedFor(driver)) {
    QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window = Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) {
    QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = Sdl().CreateRenderer(window, -1, 0);
  if (!renderer) renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Sdl().DestroyWindow(window);
    QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlWindow>(window, renderer, !UnseenDriver(driver));
}

namespace {

void (*desktop_lost)() = nullptr;

// Xlib's handler of a lost connection, which must not return: the program's
// own end, and if that should return after all, the end Xlib would make.
int OnConnectionLost(void* /*display*/) {
  if (desktop_lost) desktop_lost();
  std::_Exit(1);
}

}  // namespace

void WhenDesktopLost(void (*lost)()) {
  desktop_lost = lost;
  // Xlib as SDL loaded it; none when the window is not on X11.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetIOErrorHandler"))) set(&OnConnectionLost);
  ::dlclose(x11);  // SDL keeps it loaded
}

bool ShowMessageBox(const std::string& title, const std::string& text) {
  if (!LoadSdl()) return false;
  KeepSignals();
  QuietStandardError quiet;
  return Sdl().ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<AudioSpeaker> OpenAudioSpeaker() {
  if (!LoadSdl()) return nullptr;
  KeepSignals();
  QuietStandardError quiet;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Sdl().PauseAudioDevice(device, 0);
  return std::make_unique<SdlSpeaker>(device, have.freq);
}

}  // namespace platform::sdl
