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

// Set by the main menu for a program it runs and waits for: the program's
// last screen is left on the main menu's own screen, which shows it until a
// key (CloseKeepingScreen), and is not printed on the shell's.
inline constexpr const char* kMenuKeepsScreen = "RK_MENU_KEEPS_SCREEN";

class TerminalSession {
 public:
  virtual ~TerminalSession() = default;
  virtual Devices& devices() = 0;
  // Whose colours the screens are drawn in: the terminal's own for white on
  // black (the start), or the PC's, for a program whose screens set their own.
  virtual void SetColourMode(ColourMode mode) = 0;
  // Restores the terminal; also done by the destructor and on fatal signals.
  virtual void Close() = 0;
  // Restores the terminal but stays on the program's own (alternate) screen
  // with what it shows, for the main menu that started the program to keep
  // in view until a key and then draw over; it leaves that screen itself.
  // False, having closed as Close does, on a terminal without such a screen.
  virtual bool CloseKeepingScreen() = 0;
  // Gives the terminal back for another program to run on, keeping all else;
  // Resume takes it again and draws the screen anew.
  virtual void Suspend() = 0;
  // The same, staying on the program's own screen, cleared: what the other
  // program writes (its last lines, the prompt for a key) is gone when this
  // one leaves that screen, and never stays on the shell's.
  virtual void SuspendOnOwnScreen() = 0;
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
