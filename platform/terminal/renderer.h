// The terminal's screen: draws the text screen model with ncursesw. Every
// ncurses call of the system lives in renderer.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/changed_cells.h"
#include "platform/model/key_decoder.h"
#include "platform/model/screen.h"
#include "platform/model/terminal_colours.h"

namespace platform::terminal {

// The colour count in the description of the terminal type (terminfo's
// colors; -1 when it names none), or nothing when there is no description.
std::optional<int> TerminalColourCount(const char* term);

class Renderer {
 public:
  // Takes over the terminal on standard input and output: raw input, no echo,
  // the whole screen. Throws std::runtime_error when there is no usable terminal.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Shows the model; sends nothing unless the model or the terminal changed.
  void Draw(const TextScreen& screen);
  // Whose colours the cells are drawn in; the next Draw paints anew. The
  // plain mode needs a terminal that has default colours, and falls back to
  // the PC's otherwise.
  void SetColourMode(ColourMode mode);
  // Takes the terminal's new size (after SIGWINCH); the next Draw paints anew.
  void Resize();
  // Smaller than 80 x 24: a request to enlarge it is shown instead of the
  // screen. Rows 1 to 24 are all the programs use; on a terminal of 24 rows a
  // notice on row 25 stands on the lowest blank row instead (row 24 when none
  // is blank), until the next key is read.
  bool TooSmall() const;
  // A key has been handed to the program: a notice standing in for row 25
  // gives its row back.
  void KeyRead();
  void Bell();
  void Flash();
  // Gives the terminal back as it was; later calls do nothing. With
  // leave_own_screen false the terminal stays on the program's own (alternate)
  // screen, showing what it shows, for the program that started this one.
  void Close(bool leave_own_screen = true);
  // Gives the terminal back for a while, as Close does; Resume takes it again
  // and the next Draw paints anew. With leave_own_screen false the terminal
  // stays on the program's own screen, cleared, so that what another program
  // writes meanwhile goes when this one leaves that screen.
  void Suspend(bool leave_own_screen = true);
  void Resume();
  // Whether the terminal has an alternate screen for the program (rmcup).
  bool HasOwnScreen() const;

  // Bytes that put the terminal's display back as it was, written by the
  // crash handlers, which can use nothing but write().
  const std::string& RestoreBytes() const { return restore_bytes_; }
  // The key sequences of this terminal's description, for the key decoder.
  std::vector<KeyDecoder::TerminalKey> TerminalKeys() const;

 private:
  struct Curses;
  void DrawTooSmall();
  void HandCells(const ShownCells& cells, const std::vector<CellRun>& runs);
  void PaintMargin(int border);
  void PlaceCursor(const TextScreen& screen);
  // The model's rows the terminal shows, 25 or 24, and where they start.
  int ShownRows() const;
  static int NoticeRow(const TextScreen& screen);
  int Top() const;
  int Left() const;

  std::unique_ptr<Curses> curses_;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  ColourMode mode_ = ColourMode::kPlain;
  bool default_colours_ = false;  // the terminal has colours of its own (-1)
  bool closed_ = false;
  bool closing_ = false;   // the last suspension, which clears nothing
  int last_text_row_ = 0;  // of the last screen drawn, from 1; 0 when blank
  bool suspended_ = false;
  bool dirty_ = true;
  std::uint64_t drawn_version_ = 0;
  ShownCells shown_{};         // the cells ncurses was last handed
  bool handed_ = false;        // and it still holds them
  int margin_border_ = -1;     // the border colour the margin was painted in
  std::string last_row25_;     // row 25 of the model as last drawn
  bool notice_shown_ = false;  // it stands in another row until the next key
  int cursor_shape_ = -1;      // the DECSCUSR shape last sent, -1 none
  bool utf8_ = true;
  std::string restore_bytes_;
};

}  // namespace platform::terminal
