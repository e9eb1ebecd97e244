// Signal handlers. Their state is file-wide because a handler can reach
// nothing else; they touch it only with async-signal-safe calls.
#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform::terminal {
namespace {

constexpr std::array<int, 3> kEndSignals = {SIGHUP, SIGTERM, SIGINT};
constexpr std::array<int, 6> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

volatile sig_atomic_t g_end = 0;
volatile sig_atomic_t g_resize = 0;
volatile sig_atomic_t g_suspend = 0;
volatile sig_atomic_t g_continue = 0;
int g_wake[2] = {-1, -1};
termios g_saved{};
char g_restore[512];
std::size_t g_restore_length = 0;
struct sigaction g_previous[65];
bool g_installed = false;

void Wake() {
  if (g_wake[1] >= 0) {
    char byte = 0;
    ssize_t ignored = ::write(g_wake[1], &byte, 1);
    (void)ignored;
  }
}

// Sets the flag and wakes the key wait.
template <volatile sig_atomic_t* flag>
void SetFlag(int) {
  int saved_errno = errno;
  *flag = 1;
  Wake();
  errno = saved_errno;
}

// The handler was reset to the default on entry and the signal is not blocked,
// so raising it again ends the program as the signal would have.
void OnCrash(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
  ssize_t ignored = ::write(STDOUT_FILENO, g_restore, g_restore_length);
  (void)ignored;
  ::raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, &g_previous[signal]);
}

}  // namespace

void InstallSignalHandlers(const termios& saved, std::string_view restore) {
  if (g_installed) return;
  g_saved = saved;
  g_restore_length = std::min(restore.size(), sizeof g_restore);
  std::memcpy(g_restore, restore.data(), g_restore_length);
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  for (int signal : kEndSignals) Handle(signal, SetFlag<&g_end>, 0);
  Handle(SIGWINCH, SetFlag<&g_resize>, SA_RESTART);
  Handle(SIGTSTP, SetFlag<&g_suspend>, SA_RESTART);
  Handle(SIGCONT, SetFlag<&g_continue>, SA_RESTART);
  for (int signal : kCrashSignals) Handle(signal, OnCrash, SA_RESETHAND | SA_NODEFER);
  Handle(SIGPIPE, SIG_IGN, 0);
  g_installed = true;
}

void RemoveSignalHandlers() {
  if (!g_installed) return;
  auto restore = [](int signal) { sigaction(signal, &g_previous[signal], nullptr); };
  for (int signal : kEndSignals) restore(signal);
  for (int signal : kCrashSignals) restore(signal);
  restore(SIGWINCH);
  restore(SIGTSTP);
  restore(SIGCONT);
  restore(SIGPIPE);
  g_installed = false;
}

bool EndRequested() { return g_end != 0; }

bool TakeResize() {
  if (!g_resize) return false;
  g_resize = 0;
  return true;
}

bool TakeSuspend() {
  if (!g_suspend) return false;
  g_suspend = 0;
  return true;
}

bool TakeContinue() {
  if (!g_continue) return false;
  g_continue = 0;
  return true;
}

void StopThisJob() {
  struct sigaction ordinary {
  }, ours{};
  ordinary.sa_handler = SIG_DFL;
  sigemptyset(&ordinary.sa_mask);
  sigaction(SIGTSTP, &ordinary, &ours);
  ::kill(0, SIGTSTP);  // stops here until fg continues the job
  sigaction(SIGTSTP, &ours, nullptr);
  g_suspend = 0;
  g_continue = 0;  // the caller draws anew anyway
}

int WakeDescriptor() { return g_wake[0]; }

void DrainWake() {
  char bytes[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace platform::terminal
