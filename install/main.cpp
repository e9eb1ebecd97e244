// install: records in RKCON.VID whether the screen shows colour.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "console/console.h"
#include "install/install.h"
#include "platform/model/leave_screen.h"
#include "platform/settings/plain_command_line.h"
#include "platform/settings/video_mode.h"
#include "platform/system/clocks.h"
#include "platform/terminal/terminal.h"

namespace {

// Runs the display set-up as a program: it settles the command line and the video mode, opens the
// terminal, lets Install ask and write, then closes the terminal and prints the final screen
// again. Errors in the settings end it before the terminal is opened.
const char* kUsage =
    "Usage: install\n"
    "\n"
    "Sets up the display for The Reelkeeper: shows a line of coloured text, asks\n"
    "whether it is visible, and writes MONO or COLOR into RKCON.VID in the current\n"
    "folder. On a monochrome display it writes MONO without asking.\n"
    "\n"
    "Settings:\n"
    "  RK_VIDEO_MODE  the video mode as a number: 7 is the monochrome display, any\n"
    "                 other asks. Unset: 7 on a terminal whose description has\n"
    "                 fewer than 8 colours (or none) or with NO_COLOR set, otherwise\n"
    "                 3 (80-column colour text)\n"
    "\n"
    "Escape or Ctrl+C at the question leaves RKCON.VID as it was (status 130).\n";

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = platform::AnswerPlainCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                                                   "install", kUsage, std::cout, std::cerr)) {
    return *status;
  }
  if (!platform::TimeScaleAccepted("install", std::cerr)) return 2;

  platform::DisplayFacts facts = platform::DisplayFactsFromEnvironment();
  facts.terminal_colours = platform::terminal::TerminalColours();
  platform::VideoMode mode = platform::ReadVideoMode(facts);
  if (!mode.error.empty()) {
    std::cerr << "install: " << mode.error << "\n";
    return 2;
  }

  std::unique_ptr<platform::terminal::TerminalSession> terminal;
  try {
    terminal = platform::terminal::OpenTerminal(std::filesystem::current_path());
  } catch (const std::exception& e) {
    std::cerr << "install: " << e.what() << "\n";
    return 1;
  }
  console::Console con(terminal->devices());
  install::Outcome outcome = install::Outcome::kNotSaved;
  try {
    outcome = install::Install(con, mode.mode);
  } catch (const platform::TerminalGone&) {
    // Told to end (or the terminal went away) before the answer: the
    // terminal is given back, RKCON.VID is left as it was.
    terminal->Close();
    std::cerr << "install: ended before the answer; RKCON.VID is as it was.\n";
    return static_cast<int>(install::Outcome::kNotSaved);
  }
  // The completion line (or why the file was not saved) stays readable: on
  // the main menu's screen, which shows it until a key and then draws over
  // it, or, from the shell, printed below the command.
  const char* menu = std::getenv(platform::terminal::kMenuKeepsScreen);
  if (menu && *menu && terminal->CloseKeepingScreen()) return static_cast<int>(outcome);
  terminal->Close();
  std::fputs(platform::ScreenLines(terminal->devices().screen).c_str(), stdout);
  return static_cast<int>(outcome);
}
