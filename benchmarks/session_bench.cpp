// rk-session-bench: REELKP measured from outside, on a pseudo-terminal of
// 80 x 25, in a folder holding a catalogue.
//
//   rk-session-bench start RUNS FOLDER REELKP FLOOR
//     Starts REELKP RUNS times under /usr/bin/time and prints "start-ms MEDIAN
//     MAX", the time from the start until REELKP first waits for a key with the
//     date dialogue drawn, and "peak-kb MAX", its peak memory (time's %M);
//     then runs FLOOR (rk-memory-floor, a bare ncurses program drawing one
//     screen) as often on the same terminal and prints "floor-kb MAX" and
//     "peak-ratio R", REELKP's peak over the floor's.
//     RK_SOUND is "off" unless RK_BENCH_SOUND names another choice
//     ("automatic" leaves it unset); RK_TIME_SCALE is 0, so that the time the
//     five beeps of the start stand for is not counted as the program's work.
//   rk-session-bench paced-start RUNS FOLDER REELKP
//     The same start as a user waits for it, its pauses as long as they are
//     (RK_TIME_SCALE unset): prints "paced-start-ms MEDIAN MAX" and
//     "bells-ms B", the five beeps' share by design (five of 0.25 s).
//   rk-session-bench session FOLDER REELKP
//     Types a scripted session one key at a time, each once REELKP waits for it,
//     and prints "bytes N", "cells N" and "bytes-per-cell R": what REELKP wrote
//     to the terminal, and how many screen cells changed from one presented
//     screen to the next, counted by running the same keys on the headless
//     console.
//   rk-session-bench cells VALGRIND FLOOR DRAW
//     Runs FLOOR (rk-cell-floor, bare ncurses) and DRAW (rk-cell-draw, the
//     renderer) under callgrind, each making one change of screen, and prints
//     "one-cell-ir FIGURE FLOOR RATIO" for one typed character and
//     "full-screen-ir FIGURE FLOOR RATIO" for a change of every cell: the
//     instructions the change took the renderer and the floor, and their ratio.
//
// "Waits for a key" is read from /proc: the program sits in poll.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_table.h"
#include "console/console.h"
#include "platform/headless/headless.h"
#include "platform/model/tones.h"
#include "session/menus.h"
#include "session/startup.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The session: a status report, every show by length page by page, the keeper
// tapes, and the exit. Keys as the terminal sends them.
const std::vector<std::string> kSession = [] {
  std::vector<std::string> keys = {"0", "\r", "7", "x", "1", "1", "5"};
  for (int page = 0; page < 15; ++page) keys.push_back("x");  // 300 shows, 23 a page
  for (const char* key : {"8", "5", "\x1bOP", "x", "8", "0"}) keys.push_back(key);
  return keys;
}();

// The same keys as the headless console reads them.
std::string HeadlessKey(const std::string& key) { return key == "\x1bOP" ? std::string{'\0', 59} : key; }

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "rk-session-bench: " << why << "\n";
  std::exit(1);
}

// A running program on a pseudo-terminal of 80 x 25, its output counted.
class Pty {
 public:
  // With `paced`, the program's pauses last as long as they are; otherwise
  // they are skipped.
  Pty(const fs::path& folder, const std::vector<std::string>& command, bool paced = false) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) Fail(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) _exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      const char* sound = std::getenv("RK_BENCH_SOUND");
      if (sound && std::string(sound) == "automatic") {
        ::unsetenv("RK_SOUND");
      } else if (sound && *sound) {
        ::setenv("RK_SOUND", sound, 1);
      } else {
        ::setenv("RK_SOUND", "off", 1);
      }
      ::unsetenv("NO_COLOR");
      if (paced) {
        ::unsetenv("RK_TIME_SCALE");
      } else {
        ::setenv("RK_TIME_SCALE", "0", 1);  // the beeps' pauses are no work of the program
      }
      ::setenv("RK_MAIN_MENU", "none", 1);  // leaving ends the program
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    if (master_ >= 0) ::close(master_);
  }

  pid_t pid() const { return pid_; }
  std::size_t bytes() const { return bytes_; }

  // Reads what has been written so far.
  void Drain() {
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      bytes_ += static_cast<std::size_t>(n);
    }
  }
  void Type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("cannot type");
  }
  // Until the process waits for a key, reading its output meanwhile. After a
  // key it must first have woken for it: it has blocked again since `after`.
  void AwaitKeyWait(pid_t program, long after = -1) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!InPoll(program) || Blocked(program) <= after) {
      Drain();
      if (Clock::now() > deadline) Fail("REELKP did not come to wait for a key within 10 s");
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Drain();
  }
  // Until the program has ended; its exit status.
  int Await(std::chrono::seconds bound = std::chrono::seconds(10)) {
    int status = 0;
    const auto deadline = Clock::now() + bound;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      Drain();
      if (Clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        Fail("the program did not end within " + std::to_string(bound.count()) + " s");
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Drain();
    return status;
  }

  // How often the process has blocked so far.
  static long Blocked(pid_t program) {
    std::ifstream in("/proc/" + std::to_string(program) + "/status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
    }
    return -1;
  }

  static bool InPoll(pid_t program) {
    std::ifstream in("/proc/" + std::to_string(program) + "/syscall");
    long number = -1;
    if (!(in >> number)) return false;
    return number == 7 || number == 271;  // poll and ppoll on x86-64
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::size_t bytes_ = 0;
};

// The process that /usr/bin/time started.
pid_t ChildOf(pid_t parent) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    pid_t child = 0;
    if (in >> child) return child;
    if (Clock::now() > deadline) Fail("no REELKP under /usr/bin/time");
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The largest peak memory of RUNS runs of the floor program to its end.
long FloorPeak(int runs, const fs::path& folder, const std::string& floor, const fs::path& report) {
  long peak_kb = 0;
  for (int run = 0; run < runs; ++run) {
    Pty pty(folder, {"/usr/bin/time", "-f", "%M", "-o", report.string(), floor});
    int status = pty.Await();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the floor program did not end cleanly");
    std::ifstream in(report);
    long kb = 0;
    if (!(in >> kb)) Fail("no report from /usr/bin/time");
    peak_kb = std::max(peak_kb, kb);
  }
  return peak_kb;
}

// RUNS starts of REELKP to the date dialogue: the time of each, and the
// largest peak memory.
struct Starts {
  std::vector<double> ms;
  long peak_kb = 0;
};

Starts TimeStarts(int runs, const fs::path& folder, const std::string& reelkp, const fs::path& report, bool paced) {
  Starts starts;
  for (int run = 0; run < runs; ++run) {
    const auto started = Clock::now();
    Pty pty(folder, {"/usr/bin/time", "-f", "%M", "-o", report.string(), reelkp, "1", "0"}, paced);
    pid_t program = ChildOf(pty.pid());
    pty.AwaitKeyWait(program);
    starts.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    pty.Type("0\r80");  // keep the date, then leave through the auxiliary menu
    int status = pty.Await();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("REELKP did not end cleanly");
    std::ifstream in(report);
    long kb = 0;
    if (!(in >> kb)) Fail("no report from /usr/bin/time");
    starts.peak_kb = std::max(starts.peak_kb, kb);
  }
  return starts;
}

fs::path ReportPath() { return fs::temp_directory_path() / ("rk-session-bench-" + std::to_string(::getpid())); }

void PrintTimes(const char* name, const std::vector<double>& ms) {
  std::printf("%s %.1f %.1f\n", name, Median(ms), *std::max_element(ms.begin(), ms.end()));
}

int Start(int runs, const fs::path& folder, const std::string& reelkp, const std::string& floor) {
  const fs::path report = ReportPath();
  Starts starts = TimeStarts(runs, folder, reelkp, report, false);
  const long peak_kb = starts.peak_kb;
  long floor_kb = FloorPeak(runs, folder, floor, report);
  fs::remove(report);
  PrintTimes("start-ms", starts.ms);
  std::printf("peak-kb %ld\n", peak_kb);
  std::printf("floor-kb %ld\n", floor_kb);
  std::printf("peak-ratio %.2f\n", static_cast<double>(peak_kb) / static_cast<double>(floor_kb));
  return 0;
}

int PacedStart(int runs, const fs::path& folder, const std::string& reelkp) {
  const fs::path report = ReportPath();
  Starts starts = TimeStarts(runs, folder, reelkp, report, true);
  fs::remove(report);
  PrintTimes("paced-start-ms", starts.ms);
  std::printf("bells-ms %.1f\n", 5 * platform::kBeepSeconds * 1000);
  return 0;
}

// The screen as the terminal shows it: at every presentation the cells
// changed since the last one are counted.
class CountingDisplay : public platform::TextDisplay {
 public:
  explicit CountingDisplay(const platform::TextScreen& screen) : screen_(screen) {}
  void Present() override {
    for (int row = 1; row <= platform::kRows; ++row) {
      for (int column = 1; column <= platform::kColumns; ++column) {
        const platform::Cell& now = screen_.At(row, column);
        platform::Cell& then = shown_[static_cast<std::size_t>((row - 1) * platform::kColumns + column - 1)];
        if (now.ch != then.ch || now.attr != then.attr) ++changed_;
        then = now;
      }
    }
  }
  void Notice(std::string_view) override {}
  bool NoticeStanding() const override { return false; }
  long changed() const { return changed_; }

 private:
  const platform::TextScreen& screen_;
  long changed_ = 0;
  std::array<platform::Cell, platform::kRows * platform::kColumns> shown_{};  // a cleared terminal
};

// Keys from the session; before each the screen is presented, as the
// terminal does while the program waits.
class SessionKeys : public platform::KeySource {
 public:
  explicit SessionKeys(platform::TextDisplay& display) : display_(display) {}
  std::string ReadKey() override {
    display_.Present();
    if (next_ == kSession.size()) throw platform::headless::ScriptExhausted();
    return HeadlessKey(kSession[next_++]);
  }
  std::optional<std::string> PollKey() override { return std::nullopt; }

 private:
  platform::TextDisplay& display_;
  std::size_t next_ = 0;
};

long ChangedCells(const fs::path& folder) {
  platform::headless::HeadlessConsole headless(folder);
  CountingDisplay display(headless.screen);
  SessionKeys keys(display);
  platform::Devices devices{headless.screen,  display,         keys,           headless.speaker, headless.printer,
                            headless.starter, headless.random, headless.clock, headless.drive};
  console::Console con(devices);
  core::Catalogue cat;
  session::CommandTable commands = app::BuildCommandTable();
  try {
    session::StartUp(con, cat, {1, 0}, commands);
  } catch (const platform::headless::ProgramStarted&) {
    return display.changed();
  } catch (const platform::headless::ScriptExhausted&) {
    Fail("the session did not reach the exit on the headless console");
  }
  Fail("the session ended early on the headless console");
}

int Session(const fs::path& folder, const std::string& reelkp) {
  const long cells = ChangedCells(folder);
  Pty pty(folder, {reelkp, "1", "0"});
  long blocked = -1;
  for (const std::string& key : kSession) {
    pty.AwaitKeyWait(pty.pid(), blocked);
    blocked = Pty::Blocked(pty.pid());
    pty.Type(key);
  }
  int status = pty.Await();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("REELKP did not end cleanly");
  std::printf("bytes %zu\ncells %ld\nbytes-per-cell %.2f\n", pty.bytes(), cells,
              static_cast<double>(pty.bytes()) / static_cast<double>(cells));
  return 0;
}

// The instructions a program spent in its MeasuredChange, run under
// callgrind on the pseudo-terminal with `mode`.
long ChangeInstructions(const std::string& valgrind, const std::string& program, const std::string& mode) {
  const fs::path out = fs::temp_directory_path() / ("rk-cells-" + std::to_string(::getpid()) + ".out");
  const fs::path log = out.string() + ".log";
  Pty pty(fs::current_path(), {valgrind, "--tool=callgrind", "--toggle-collect=*MeasuredChange*",
                               "--callgrind-out-file=" + out.string(), "--log-file=" + log.string(), program, mode});
  int status = pty.Await(std::chrono::seconds(60));
  fs::remove(log);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(program + " " + mode + " did not end cleanly");
  std::ifstream in(out);
  long instructions = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals: ", 0) == 0 || line.rfind("summary: ", 0) == 0)
      instructions = std::atol(line.c_str() + line.find(' ') + 1);
  }
  fs::remove(out);
  if (instructions <= 0) Fail("no instruction count from callgrind for " + program + " " + mode);
  return instructions;
}

int Cells(const std::string& valgrind, const std::string& floor, const std::string& draw) {
  for (const char* mode : {"one", "full"}) {
    long figure = ChangeInstructions(valgrind, draw, mode);
    long least = ChangeInstructions(valgrind, floor, mode);
    std::printf("%s %ld %ld %.2f\n", std::strcmp(mode, "one") == 0 ? "one-cell-ir" : "full-screen-ir", figure, least,
                static_cast<double>(figure) / static_cast<double>(least));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "start") return Start(std::atoi(args[1].c_str()), args[2], args[3], args[4]);
  if (args.size() == 4 && args[0] == "paced-start") return PacedStart(std::atoi(args[1].c_str()), args[2], args[3]);
  if (args.size() == 3 && args[0] == "session") return Session(args[1], args[2]);
  if (args.size() == 4 && args[0] == "cells") return Cells(args[1], args[2], args[3]);
  std::cerr << "Usage: rk-session-bench start RUNS FOLDER REELKP FLOOR | paced-start RUNS FOLDER REELKP"
               " | session FOLDER REELKP | cells VALGRIND FLOOR DRAW\n";
  return 2;
}
