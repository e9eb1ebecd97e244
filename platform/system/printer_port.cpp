// The printer destinations: a file appended to, or a pipe to a command.
#include "platform/system/printer_port.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

constexpr std::chrono::seconds kCommandWait{5};

std::string Reason(int error) { return std::strerror(error); }

// Writes all the bytes; a command that has gone raises no SIGPIPE here.
int WriteAll(int fd, std::string_view bytes) {
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  int error = 0;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == EPIPE) {
    timespec none{};
    sigtimedwait(&pipe_signal, nullptr, &none);  // take back the signal the write raised
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return error;
}

}  // namespace

PrinterPort::PrinterPort(std::string_view destination, const std::filesystem::path& folder, Notice notice)
    : notice_(std::move(notice)) {
  if (!destination.empty() && destination[0] == '|') {
    is_command_ = true;
    destination_ = std::string(destination.substr(1));
  } else if (destination.empty()) {
    destination_ = (folder / "LPT1.TXT").string();
  } else {
    destination_ = (folder / std::filesystem::path(destination)).string();
  }
}

PrinterPort::~PrinterPort() { EndJob(); }

void PrinterPort::Send(std::string_view bytes) {
  if (bytes.empty() || job_failed_) return;
  if (fd_ < 0 && !Open()) return;
  if (int error = WriteAll(fd_, bytes)) {
    Fail("writing to " + Name() + " failed: " + Reason(error));
  }
}

void PrinterPort::EndJob() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  Reap(true);
  job_failed_ = false;
}

bool PrinterPort::Open() {
  if (!is_command_) {
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) Fail("cannot open " + destination_ + ": " + Reason(errno));
    return fd_ >= 0;
  }
  Reap(false);  // one that was slow to end last time
  if (destination_.find_first_not_of(" \t") == std::string::npos) {
    Fail("no printer command given after |");
    return false;
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    Fail("cannot start " + Name() + ": " + Reason(errno));
    return false;
  }
  // The command reads the bytes; what it prints itself would spoil the screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigmask(&attributes, &no_mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const char* argv[] = {"sh", "-c", destination_.c_str(), nullptr};
  int error = posix_spawn(&child_, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (error != 0) {
    child_ = -1;
    ::close(pipe_fds[1]);
    Fail("cannot start " + Name() + ": " + Reason(error));
    return false;
  }
  fd_ = pipe_fds[1];
  return true;
}

void PrinterPort::Fail(const std::string& what) {
  job_failed_ = true;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (notice_) notice_("Printer: " + what + "; printout lost.");
}

void PrinterPort::Reap(bool wait) {
  auto give_up = std::chrono::steady_clock::now() + kCommandWait;
  while (child_ >= 0) {
    int status = 0;
    pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) {
      if (!wait || std::chrono::steady_clock::now() >= give_up) return;  // looked at again later
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    child_ = -1;
    if (done < 0 || !notice_) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      notice_("Printer: " + Name() + " ended with status " + std::to_string(WEXITSTATUS(status)) +
              "; printout may be lost.");
    } else if (WIFSIGNALED(status)) {
      notice_("Printer: " + Name() + " was stopped by signal " + std::to_string(WTERMSIG(status)) +
              "; printout may be lost.");
    }
  }
}

std::string PrinterPort::Name() const { return is_command_ ? "the command " + destination_ : destination_; }

}  // namespace platform
