// Starting a program by its path, without a shell: in this program's place,
// or as a child that this program waits for.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The running program's own file; empty when the system does not say.
std::filesystem::path ThisProgram();

// Replaces this program by the command (its path first). Returns only when
// that fails, with the reason.
std::string ExecProgram(const std::vector<std::string>& command);

// How a child program ended: its exit status, or 128 plus the signal that
// ended it; -1 with the reason when it could not be started.
struct ChildEnd {
  int status = -1;
  std::string problem;
};

// Runs the command in `folder` and waits for it. Meanwhile Ctrl+C and
// Ctrl+\ reach only the child, as they would under a shell, and a stop
// (Ctrl+Z) stops this program with it; the child starts with the ordinary
// handling of every signal.
ChildEnd RunProgram(const std::vector<std::string>& command, const std::filesystem::path& folder);

// Starts the command in `folder` in a session of its own, apart from the
// terminal (no input, its output and errors dropped), and does not wait for
// it. Gives the reason when it could not be started, else "".
std::string StartApart(const std::vector<std::string>& command, const std::filesystem::path& folder);

// Runs the command, in a process group of its own, with no input, and gives
// back what it wrote on standard output; nothing when it cannot be started,
// fails, writes more than `most` bytes, or has not ended within `longest`
// (it is then ended). Whatever it started that is still running in its group
// is ended with it.
std::optional<std::string> CaptureProgram(const std::vector<std::string>& command, std::chrono::milliseconds longest,
                                          std::size_t most = 1 << 16);

}  // namespace platform
