// The printer as a destination on this system: a file the bytes are appended
// to, or a command the bytes are piped to ("|lp"). A job ends when the program
// next waits for a key; a destination that fails loses that job's bytes and
// says so through the notice, never ending the program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/system/devices.h"

namespace platform {

class PrinterPort : public Printer {
 public:
  using Notice = std::function<void(const std::string&)>;

  // destination: a file path (relative ones from `folder`), "|command" (run by
  // /bin/sh), or empty for the file LPT1.TXT in `folder`.
  PrinterPort(std::string_view destination, const std::filesystem::path& folder, Notice notice);
  ~PrinterPort() override;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Send(std::string_view bytes) override;
  // Closes the file, or closes the command's input and waits a moment for it
  // to end; the next Send starts a new job.
  void EndJob();

  // What the bytes go to, for messages: the file's path or the command.
  const std::string& Destination() const { return destination_; }

 private:
  bool Open();
  void Fail(const std::string& what);
  void Reap(bool wait);
  std::string Name() const;

  std::string destination_;
  bool is_command_ = false;
  Notice notice_;
  int fd_ = -1;
  pid_t child_ = -1;
  bool job_failed_ = false;
};

}  // namespace platform
