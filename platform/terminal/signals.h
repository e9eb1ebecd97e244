// The signals a terminal program meets. Ending signals (SIGHUP, SIGTERM,
// SIGINT) only set a flag that the key source turns into TerminalGone, so the
// program saves as its exit would; a resize, a SIGTSTP from outside and a
// SIGCONT set others. Crash signals put the
// terminal back with async-signal-safe calls and then take their course.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform::terminal {

// `saved` is the terminal's mode before the program took it over; `restore`
// the bytes that put its display back. SIGPIPE is ignored from here on.
void InstallSignalHandlers(const termios& saved, std::string_view restore);
// The handlers as they were before; the terminal is already restored.
void RemoveSignalHandlers();

bool EndRequested();
// True once after each resize.
bool TakeResize();
// True once after SIGTSTP came from outside (kill -TSTP): the program is to
// suspend itself at its next key wait.
bool TakeSuspend();
// True once after SIGCONT: the program was stopped and goes on, and its screen
// is to be drawn anew.
bool TakeContinue();
// Stops this job (the whole process group, as Ctrl+Z in a shell does) and
// returns once it is continued (fg).
void StopThisJob();
// Readable when a signal has arrived, so that a wait for input wakes up.
int WakeDescriptor();
void DrainWake();

}  // namespace platform::terminal
