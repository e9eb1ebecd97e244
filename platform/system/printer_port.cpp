// The printer destinations: a file appended to, or a pipe to a command, both
// written without blocking.
#include "platform/system/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/system/dos_names.h"
#include "platform/system/program_start.h"
#include "platform/system/safe_file.h"

extern char** environ;

namespace platform {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// A waiting job looks at the stop question this often.
constexpr milliseconds kStopLook{100};

std::string Reason(int error) { return std::strerror(error); }

std::string Seconds(milliseconds wait) {
  auto whole = wait.count() / 1000;
  return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

// SIGPIPE blocked while the bytes are written, so that a command that has gone
// shows as EPIPE; a signal the writes raised is taken back afterwards.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &old_mask_);
  }
  ~PipeSignalBlocked() {
    if (raised_) {
      timespec none{};
      sigtimedwait(&pipe_signal_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;
  void Raised() { raised_ = true; }

 private:
  sigset_t pipe_signal_, old_mask_;
  bool raised_ = false;
};

// Why the open printer file may not take printouts, or "": one of the data
// files under another name (a hard or symbolic link), or a file of another
// user's who does not own its folder either (planted to collect them).
std::string Refusal(int fd, const std::filesystem::path& file, const std::filesystem::path& data_folder) {
  struct stat open {};
  if (::fstat(fd, &open) != 0) return "cannot look at " + file.string() + ": " + Reason(errno);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(data_folder, ec), end; !ec && it != end; it.increment(ec)) {
    const char* data_file = DataFileNamed(it->path());
    struct stat st {};
    if (data_file && ::stat(it->path().c_str(), &st) == 0 && st.st_dev == open.st_dev && st.st_ino == open.st_ino) {
      return file.string() + " is " + data_file + " under another name";
    }
  }
  if (S_ISCHR(open.st_mode) || open.st_uid == ::geteuid() || open.st_uid == 0) return {};
  struct stat folder {};
  std::filesystem::path parent = file.parent_path().empty() ? "." : file.parent_path();
  if (::stat(parent.c_str(), &folder) == 0 && folder.st_uid == open.st_uid) return {};
  return file.string() + " belongs to " + UserName(open.st_uid) + ", who does not own its folder";
}

// PATH with its relative and empty entries (the current folder) left out.
std::string AbsolutePath(const char* path) {
  std::string kept;
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    if (!folder.empty() && folder[0] == '/') kept += (kept.empty() ? "" : ":") + std::string(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return kept;
}

// The environment with PATH as AbsolutePath gives it.
std::vector<std::string> EnvironmentWithAbsolutePath() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "PATH=", 5) != 0) environment.emplace_back(*entry);
  }
  environment.push_back("PATH=" + AbsolutePath(std::getenv("PATH")));
  return environment;
}

// A command of plain words, which needs no shell to run.
bool PlainWords(const std::string& command) {
  return command.find_first_of("|&;<>()$`*?[]~#{}=!\n") == std::string::npos;
}

// Whether the first symbolic link on the way to an absolute path is one of
// the system's own (root's, in a folder that only root may change, such as
// /dev/stdout or /dev/fd): no one else can have planted it, and the kernel may
// follow it and what it leads to, which is often no path at all (a pipe).
bool ReachedThroughSystemLink(const std::filesystem::path& path) {
  if (!path.is_absolute()) return false;
  std::filesystem::path prefix = path.root_path();
  for (const auto& part : path.relative_path().lexically_normal()) {
    if (part == "..") return false;
    struct stat folder {
    }, link{};
    if (::lstat(prefix.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
    std::filesystem::path next = prefix / part;
    if (::lstat(next.c_str(), &link) != 0) return false;
    if (S_ISLNK(link.st_mode)) {
      return link.st_uid == 0 && folder.st_uid == 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    }
    prefix = next;
  }
  return false;
}

}  // namespace

PrinterPort::PrinterPort(std::string_view destination, const std::filesystem::path& folder, Notice notice,
                         StopAsked stop)
    : folder_(folder), notice_(std::move(notice)), stop_(std::move(stop)) {
  if (!destination.empty() && destination[0] == '|') {
    is_command_ = true;
    destination_ = std::string(destination.substr(1));
  } else if (destination.empty()) {
    destination_ = (folder / "LPT1.TXT").string();
  } else {
    destination_ = (folder / std::filesystem::path(destination)).string();
  }
}

PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
  if (child_ >= 0) finishing_.push_back(child_);
  child_ = -1;
  Reap(milliseconds(0));  // the rest end on their own
}

void PrinterPort::Send(std::string_view bytes) {
  if (bytes.empty() || job_failed_) return;
  if (fd_ < 0 && !Open()) return;
  Deliver(bytes);
}

void PrinterPort::EndJob() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  milliseconds grace(0);
  if (child_ >= 0) {
    finishing_.push_back(child_);
    child_ = -1;
    grace = kCommandGrace;  // a quick command's failure is told with its job
  }
  Reap(grace);
  job_failed_ = false;
  waited_ = {};
}

bool PrinterPort::Open() {
  Reap(milliseconds(0));
  return is_command_ ? StartCommand() : OpenFile();
}

bool PrinterPort::OpenFile() {
  // Printing into the catalogue's own files, in any spelling, would spoil them.
  if (const char* data_file = DataFileNamed(destination_)) {
    Fail(destination_ + " is named like " + data_file);
    return false;
  }
  // Links and owners as for a save: a link is followed only when it is this
  // user's and stays in its folder, and the file is not one planted there.
  // Outside the data folder, the system's own links (a printer named
  // /dev/stderr) are the kernel's to follow.
  int follow = O_NOFOLLOW;
  LinkEnd end{destination_, {}, {}};
  if (!IsInside(destination_, folder_) && ReachedThroughSystemLink(destination_)) {
    follow = 0;
  } else {
    end = FollowOwnLinks(SystemFileOps(), destination_);
  }
  if (!end.error.empty()) {
    Fail(end.error + " " + end.detail);
    return false;
  }
  fd_ = ::open(end.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | follow, 0666);
  if (fd_ < 0) {
    // A FIFO that no program reads refuses a writer that will not wait.
    if (errno == ENXIO) {
      Fail("nothing is reading from " + destination_);
    } else {
      Fail("cannot open " + destination_ + ": " + Reason(errno));
    }
    return false;
  }
  if (std::string refused = Refusal(fd_, end.target, folder_); !refused.empty()) {
    Fail(refused);
    return false;
  }
  return true;
}

bool PrinterPort::StartCommand() {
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
  // A command of plain words runs by the path of its program on PATH's
  // absolute folders; any other goes to the shell, whose PATH then holds only
  // those folders: the current folder, often the data folder that others may
  // write, is never searched.
  std::vector<std::string> words{"sh", "-c", destination_};
  std::string program = "/bin/sh";
  if (PlainWords(destination_)) {
    auto split = SplitCommand(destination_);
    if (split && !split->empty()) words = *split;
    if (words[0].find('/') != std::string::npos) {
      program = words[0];
    } else if (auto found = FindOnPath(words[0], std::getenv("PATH"))) {
      program = found->string();
    } else {
      posix_spawn_file_actions_destroy(&actions);
      posix_spawnattr_destroy(&attributes);
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      Fail("the printer command " + words[0] + " is not on PATH (its absolute folders)");
      return false;
    }
  }
  std::vector<std::string> environment = EnvironmentWithAbsolutePath();
  std::vector<char*> argv, envp;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  int error = posix_spawn(&child_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (error != 0) {
    child_ = -1;
    ::close(pipe_fds[1]);
    Fail("cannot start " + Name() + ": " + Reason(error));
    return false;
  }
  // Only this end waits no longer; the command reads its end as usual.
  ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  fd_ = pipe_fds[1];
  return true;
}

void PrinterPort::Deliver(std::string_view bytes) {
  PipeSignalBlocked pipe_signal;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    int error = n < 0 ? errno : EIO;
    if (error == EINTR) continue;
    if (error != EAGAIN && error != EWOULDBLOCK) {
      if (error == EPIPE) pipe_signal.Raised();
      Fail("writing to " + Name() + " failed: " + Reason(error));
      return;
    }
    // No room: wait for some, a little at a time, within the job's allowance.
    if (stop_ && stop_()) {
      Fail("the program is ending");
      return;
    }
    auto left = std::chrono::duration_cast<milliseconds>(kJobWait - waited_);
    if (left <= milliseconds(0)) {
      Fail(Name() + " did not take the printout within " + Seconds(kJobWait));
      return;
    }
    pollfd room{fd_, POLLOUT, 0};
    auto before = SteadyClock::now();
    ::poll(&room, 1, static_cast<int>(std::min(left, kStopLook).count()));
    waited_ += SteadyClock::now() - before;
  }
}

void PrinterPort::Fail(const std::string& what) {
  job_failed_ = true;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (notice_) notice_("Printer: " + what + "; printout lost.");
}

void PrinterPort::Reap(milliseconds grace) {
  auto give_up = SteadyClock::now() + grace;
  for (;;) {
    for (auto it = finishing_.begin(); it != finishing_.end();) {
      int status = 0;
      pid_t done = ::waitpid(*it, &status, WNOHANG);
      if (done == 0 || (done < 0 && errno == EINTR)) {
        ++it;
        continue;
      }
      it = finishing_.erase(it);
      if (done < 0 || !notice_) continue;
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        notice_("Printer: " + Name() + " ended with status " + std::to_string(WEXITSTATUS(status)) +
                "; printout may be lost.");
      } else if (WIFSIGNALED(status)) {
        notice_("Printer: " + Name() + " was stopped by signal " + std::to_string(WTERMSIG(status)) +
                "; printout may be lost.");
      }
    }
    if (finishing_.empty() || SteadyClock::now() >= give_up) return;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

std::string PrinterPort::Name() const { return is_command_ ? "the command " + destination_ : destination_; }

}  // namespace platform
