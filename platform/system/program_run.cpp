// Program starts by exec, and a child waited for.
#include "platform/system/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The pointers lead into the strings of `command`, so the vector must outlive the result and stay
// unchanged while it is used. The closing null is how exec finds the end of the list.
std::vector<char*> Arguments(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Sets a signal's action and gives back the one before.
struct sigaction Set(int signal, void (*handler)(int)) {
  struct sigaction action {
  }, before{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &before);
  return before;
}

// In a child before exec: every signal handled as by default, none blocked.
void OrdinarySignals() {
  // The loop also passes signals whose action cannot be changed, such as SIGKILL; those calls just
  // fail and are ignored.
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In a child: the program started in folder, with the ordinary handling of
// every signal, its input and output dropped when asked. When that fails, the
// parent learns why through the report pipe, which exec would have closed.
[[noreturn]] void ExecInFolder(std::vector<char*>& argv, const std::filesystem::path& folder, int report, bool apart) {
  OrdinarySignals();
  int error = ::chdir(folder.c_str()) == 0 ? 0 : errno;
  if (apart) {
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      if (null > STDERR_FILENO) ::close(null);
    }
  }
  if (error == 0) {
    ::execv(argv[0], argv.data());
    error = errno;
  }
  ssize_t ignored = ::write(report, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

std::filesystem::path ThisProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::string ExecProgram(const std::vector<std::string>& command) {
  if (command.empty()) return "no program was named";
  // Exec throws away this process's memory, and text still held in stdio buffers would go with it.
  std::fflush(nullptr);
  std::vector<char*> argv = Arguments(command);
  ::execv(argv[0], argv.data());
  return std::strerror(errno);
}

ChildEnd RunProgram(const std::vector<std::string>& command, const std::filesystem::path& folder) {
  ChildEnd end;
  if (command.empty()) {
    end.problem = "no program was named";
    return end;
  }
  std::vector<char*> argv = Arguments(command);
  std::fflush(nullptr);
  // Ctrl+Z in the child stops the whole job, this program with it.
  struct sigaction interrupt = Set(SIGINT, SIG_IGN), quit = Set(SIGQUIT, SIG_IGN), stop = Set(SIGTSTP, SIG_DFL);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    end.problem = std::strerror(errno);
  } else if (pid_t child = ::fork(); child < 0) {
    end.problem = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
  } else if (child == 0) {
    ExecInFolder(argv, folder, report[1], false);
  } else {
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    int status = WaitFor(child);
    if (got == static_cast<ssize_t>(sizeof error)) {
      end.problem = std::strerror(error);
    } else if (WIFEXITED(status)) {
      end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      end.status = 128 + WTERMSIG(status);
    }
  }
  sigaction(SIGINT, &interrupt, nullptr);
  sigaction(SIGQUIT, &quit, nullptr);
  sigaction(SIGTSTP, &stop, nullptr);
  return end;
}

std::string StartApart(const std::vector<std::string>& command, const std::filesystem::path& folder) {
  if (command.empty()) return "no program was named";
  std::vector<char*> argv = Arguments(command);
  std::fflush(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::strerror(errno);
  pid_t child = ::fork();
  if (child < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return std::strerror(error);
  }
  if (child == 0) {
    // The child starts the program as a child of its own and ends at once,
    // so that nothing is left for this program to wait for.
    ::setsid();
    if (pid_t grandchild = ::fork(); grandchild != 0) {
      int error = errno;
      if (grandchild < 0) {
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
      }
      ::_exit(0);
    }
    ExecInFolder(argv, folder, report[1], true);
  }
  ::close(report[1]);
  WaitFor(child);
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return got == static_cast<ssize_t>(sizeof error) ? std::strerror(error) : "";
}

std::optional<std::string> CaptureProgram(const std::vector<std::string>& command, std::chrono::milliseconds longest,
                                          std::size_t most) {
  if (command.empty()) return std::nullopt;
  std::vector<char*> argv = Arguments(command);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  if (child == 0) {
    // A group of its own, so that whatever it starts ends with it.
    ::setpgid(0, 0);
    OrdinarySignals();
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::dup2(out[1], STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(child, child);  // as the child does, whichever comes first
  ::close(out[1]);
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + longest;
  auto left = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count(); };
  std::string text;
  bool in_bounds = true;
  for (;;) {
    if (left() <= 0 || text.size() > most) {
      in_bounds = false;
      break;
    }
    pollfd wait{out[0], POLLIN, 0};
    int ready = ::poll(&wait, 1, static_cast<int>(left()));
    if (ready <= 0) continue;  // interrupted, or the deadline, looked at above
    char bytes[4096];
    ssize_t n = ::read(out[0], bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(bytes, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // A program that has closed its output may still take its time to end.
  // It is looked at without being reaped: the leader, a zombie until reaped,
  // keeps its group's number from being taken by another.
  for (;;) {
    if (!in_bounds) break;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) {
      break;
    }
    if (left() <= 0) {
      in_bounds = false;
      break;
    }
    ::poll(nullptr, 0, 5);
  }
  // Whatever of its group is still running ends now.
  ::kill(-child, SIGKILL);
  int status = WaitFor(child);
  if (!in_bounds || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace platform
