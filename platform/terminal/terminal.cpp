// Placeholder until the ncurses backend lands.
#include "platform/terminal/terminal.h"

#include <stdexcept>

namespace platform::terminal {

std::unique_ptr<TerminalSession> OpenTerminal(const std::filesystem::path&) {
  throw std::runtime_error("terminal backend not built yet");
}

}  // namespace platform::terminal
