// The printer as a destination on this system: a file the bytes are appended
// to, or a command the bytes are piped to ("|lp"). A job ends when the program
// next waits for a key; a destination that fails loses that job's bytes and
// says so through the notice, never ending the program.
//
// Printing never blocks the program: the destination is opened and written
// without blocking, and a job may wait at most kJobWait in all for it to take
// the bytes; a job that cannot be delivered in that time is lost, with a
// notice. While a job waits, the stop question is asked several times a
// second, so that a program told to end is not held up by its printer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/devices.h"

namespace platform {

class PrinterPort : public Printer {
 public:
  using Notice = std::function<void(const std::string&)>;
  // True when the program has been told to end: a waiting job gives up.
  using StopAsked = std::function<bool()>;

  // How long one job may wait, in all, for its destination to take its bytes.
  static constexpr std::chrono::milliseconds kJobWait{3000};
  // How long the end of a job waits for its command to finish.
  static constexpr std::chrono::milliseconds kCommandGrace{100};

  // destination: a file path (relative ones from `folder`, the data folder),
  // "|command", or empty for the file LPT1.TXT in `folder`. A command of plain
  // words runs by the path of its program in PATH's absolute folders, any
  // other through /bin/sh with PATH holding only those; a file is refused when
  // it is one of the data files under another name, another user's who does
  // not own its folder, or reached through a link that is not the user's own
  // or that leads out of its folder.
  PrinterPort(std::string_view destination, const std::filesystem::path& folder, Notice notice,
              StopAsked stop = nullptr);
  ~PrinterPort() override;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Send(std::string_view bytes) override;
  // Closes the file, or closes the command's input; the next Send starts a
  // new job. A command still running is looked at again at the next job's end.
  void EndJob();

 private:
  bool Open();
  bool OpenFile();
  bool StartCommand();
  // Writes without blocking, waiting for room within the job's allowance.
  void Deliver(std::string_view bytes);
  void Fail(const std::string& what);
  // Reaps the commands that have ended, reporting a failure of each.
  void Reap(std::chrono::milliseconds grace);
  std::string Name() const;

  std::filesystem::path folder_;  // the data folder
  std::string destination_;
  bool is_command_ = false;
  Notice notice_;
  StopAsked stop_;
  int fd_ = -1;
  pid_t child_ = -1;                              // the command of the current job
  std::vector<pid_t> finishing_;                  // commands of earlier jobs not yet ended
  std::chrono::steady_clock::duration waited_{};  // the current job's wait so far
  bool job_failed_ = false;
};

}  // namespace platform
