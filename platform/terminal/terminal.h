// The real terminal: the screen model drawn with ncursesw, the keyboard decoded
// from terminal bytes, the speaker, the printer and program starts, all set up
// from the RK_* settings. The terminal is restored on every way out.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/model/terminal_colours.h"
#include "platform/system/devices.h"

namespace platform::terminal {

class TerminalSession {
 public:
  virtual ~TerminalSession() = default;
  virtual Devices& devices() = 0;
  // Whose colours the screens are drawn in: the terminal's own for white on
  // black (the start), or the PC's, for a program whose screens set their own.
  virtual void SetColourMode(ColourMode mode) = 0;
  // Restores the terminal; also done by the destructor and on fatal signals.
  virtual void Close() = 0;
  // Gives the terminal back for another program to run on, keeping all else;
  // Resume takes it again and draws the screen anew.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // While suspended: shows the prompt on the ordinary screen, under what
  // stands there, and waits for one key, which is dropped.
  virtual void AwaitKeyOutside(std::string_view prompt) = 0;
};

// The colour count of TERM's description, for deciding on monochrome before
// the terminal is opened (platform/settings/video_mode.h).
std::optional<int> TerminalColours();

// Opens the terminal for a program whose data folder is `folder`.
std::unique_ptr<TerminalSession> OpenTerminal(const std::filesystem::path& folder);

}  // namespace platform::terminal
