// The PC's devices as the programs see them. The terminal backend and the
// headless console for tests each provide one set.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/screen.h"
#include "platform/system/drive.h"

namespace platform {

// Thrown by a keyboard when the terminal has gone away or the program was
// asked to end; the program saves as its exit would and ends.
struct TerminalGone : std::runtime_error {
  TerminalGone() : std::runtime_error("the terminal has gone away") {}
};

// Where the text screen model is seen. Present shows the model as it stands,
// sending only what changed since the last time. The console presents before
// anything that takes time or blocks (a save, a sound, a pause, a long piece
// of work), and a keyboard before it waits, so that no screen the program has
// built stays unseen.
class TextDisplay {
 public:
  virtual ~TextDisplay() = default;
  virtual void Present() = 0;
  // A line on row 25, which the programs' screens never use, for what went
  // wrong beside the screen (a printout lost, a save whose history was not
  // kept): it stands, over any clear of the screen, until a key has been read
  // after it was shown.
  virtual void Notice(std::string_view text) = 0;
  // True while a notice stands that no key has been read after yet.
  virtual bool NoticeStanding() const = 0;
};

// The keyboard. ReadKey waits for the next key text; keys typed ahead come in order.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual std::string ReadKey() = 0;
  // The next key if one is waiting, without waiting.
  virtual std::optional<std::string> PollKey() = 0;
};

// The PC speaker: the short standard beep and a tone of a frequency for a number
// of clock ticks (18.2 a second).
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Beep() = 0;
  virtual void Tone(double hertz, double ticks) = 0;
};

// The printer on the first parallel port: bytes exactly as sent.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void Send(std::string_view bytes) = 0;
};

// Ending this program and starting another by its DOS name. Does not return
// when the program could be started or when nothing can be started (the
// program then ends normally); the headless form throws ProgramStarted.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual void StartProgram(std::string_view dos_name) = 0;
};

// A source of pseudo-random numbers in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double Next() = 0;
};

// Wall-clock waits, scaled or skipped in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::microseconds duration) = 0;
};

// Everything a program talks to. The screen is a model; a backend draws it.
struct Devices {
  TextScreen& screen;
  TextDisplay& display;
  KeySource& keys;
  Speaker& speaker;
  Printer& printer;
  ProgramStarter& starter;
  Random& random;
  Clock& clock;
  Drive& drive;
};

}  // namespace platform
