// Child processes for tests.
#include "tests/support/child.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/folder_lock.h"

namespace rktest {

// The child sends the job's string down a pipe and the parent reads to end of file, so the closing
// of the pipe, not the exit status, marks the end. A child that dies early gives back what it had
// written, perhaps nothing, instead of "HUNG".
std::string RunInChild(std::chrono::milliseconds limit, const std::function<std::string()>& job) {
  using Clock = std::chrono::steady_clock;
  int out[2];
  if (::pipe(out) != 0) return std::string("CANNOT: ") + std::strerror(errno);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::string said = job();
    for (std::size_t done = 0; done < said.size();) {
      ssize_t n = ::write(out[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  auto give_up = Clock::now() + limit;
  bool ended = false;
  while (!ended) {
    // Worked out afresh each round, so that output arriving in small pieces cannot stretch the
    // limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
    if (left <= 0) break;
    pollfd fd{out[0], POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char bytes[512];
    ssize_t n = ::read(out[0], bytes, sizeof bytes);
    if (n <= 0) ended = true;
    if (n > 0) said.append(bytes, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // The kill has to come before the wait, which would otherwise block on a child that is still
  // running.
  if (!ended) ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return ended ? said : "HUNG";
}

HeldInChild::HeldInChild(const std::function<void(const Hold& hold)>& job) {
  int ready[2], hold[2];
  if (::pipe(ready) != 0) return;
  if (::pipe(hold) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(hold[1]);
    job([&](bool took) {
      char byte = took ? 1 : 0;
      ssize_t ignored = ::write(ready[1], &byte, 1);
      (void)ignored;
      // Nothing is ever written to this pipe: the read blocks until the parent's end closes, then
      // returns 0 and lets the job finish.
      while (::read(hold[0], &byte, 1) > 0) {
      }
    });
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(hold[0]);
  hold_ = hold[1];
  char byte = 0;
  // A child that exits without calling hold closes the last writing end, so the read returns 0 and
  // ok_ stays false.
  ok_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 1;
  ::close(ready[0]);
}

HeldInChild::~HeldInChild() {
  // Closing comes first, since the child waits for it and waitpid waits for the child.
  if (hold_ >= 0) ::close(hold_);
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

LockedElsewhere::LockedElsewhere(const std::filesystem::path& folder)
    : HeldInChild([&](const Hold& hold) {
        // The lock is a local of the job, so it lives for as long as hold blocks.
        platform::FolderLock lock(folder);
        hold(lock.ok());
      }) {}

bool CanActAsOthers() { return ::geteuid() == 0; }

bool BecomeUser(uid_t uid, const std::vector<gid_t>& groups) {
  gid_t own = static_cast<gid_t>(uid);
  // Groups go before the user, because a process that has given up root may no longer change them.
  return ::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(own, own, own) == 0 &&
         ::setresuid(uid, uid, uid) == 0;
}

std::string AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<std::string()>& job) {
  return RunInChild(std::chrono::seconds(30), [&]() -> std::string {
    if (!BecomeUser(uid, groups)) return std::string("CANNOT: ") + std::strerror(errno);
    return job();
  });
}

}  // namespace rktest
