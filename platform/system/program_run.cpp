// Program starts by exec, and a child waited for.
#include "platform/system/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::vector<char*> Arguments(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Sets a signal's action and gives back the one before.
struct sigaction Set(int signal, void (*handler)(int)) {
  struct sigaction action {}, before {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &before);
  return before;
}

}  // namespace

std::filesystem::path ThisProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::string ExecProgram(const std::vector<std::string>& command) {
  if (command.empty()) return "no program was named";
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
  struct sigaction interrupt = Set(SIGINT, SIG_IGN), quit = Set(SIGQUIT, SIG_IGN);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    end.problem = std::strerror(errno);
  } else if (pid_t child = ::fork(); child < 0) {
    end.problem = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
  } else if (child == 0) {
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int error = ::chdir(folder.c_str()) == 0 ? 0 : errno;
    if (error == 0) {
      ::execv(argv[0], argv.data());
      error = errno;
    }
    // The parent learns why through the pipe, which exec would have closed.
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  } else {
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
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
  return end;
}

}  // namespace platform
