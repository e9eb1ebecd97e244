// The shared screen, keyboard and sound routines every screen is built from.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/devices.h"

namespace console {

// 79 blanks: printed at column 1 it clears columns 1 to 79 of a row; column 80
// keeps what it holds (BlankRows clears whole rows).
inline const std::string BlankLine(79, ' ');

class Console {
 public:
  explicit Console(platform::Devices& devices) : d_(devices) {}

  // Screen primitives in PC terms (rows and columns from 1).
  void Cls() { d_.screen.Clear(); }
  void Locate(int row, int column) { d_.screen.Locate(row, column); }
  void Print(std::string_view text) { d_.screen.Print(text); }
  void PrintLine(std::string_view text = {}) {
    d_.screen.Print(text);
    d_.screen.NewLine();
  }
  // Text at a row and column, without a line end.
  void PrintAt(int row, int column, std::string_view text) {
    Locate(row, column);
    Print(text);
  }
  // Colours as (foreground, background, border); a negative value leaves one as it is.
  void Colour(int foreground, int background = -1, int border = -1);
  void ShowCursor() { d_.screen.SetCursorVisible(true); }
  void HideCursor() { d_.screen.SetCursorVisible(false); }
  int Row() const { return d_.screen.CursorRow(); }
  int Column() const { return d_.screen.CursorColumn(); }
  // Clears rows first to last by printing BlankLine at column 1 of each, with
  // a line end after each but the last, so that clearing row 24 does not
  // scroll the screen; the cursor stays behind the last row's blanks.
  void ClearRows(int first, int last);
  // Blanks every cell of rows first to last, column 80 included, in the
  // colours in force; the cursor stays where it is.
  void BlankRows(int first, int last);

  // Shows the screen as it stands before work that takes time begins; a key
  // wait, a sound, a pause, StandBy and a save do it themselves.
  void Present() { d_.display.Present(); }
  // A line on row 25 for what went wrong beside the screen; it stands until a
  // key has been read after it was shown, over any clear of the screen.
  void Notice(std::string_view text) { d_.display.Notice(text); }
  bool NoticeStanding() const { return d_.display.NoticeStanding(); }

  std::string ReadKey() { return d_.keys.ReadKey(); }
  // Waits for a digit key from first to last and returns its value; other keys
  // are ignored without a sound.
  int ReadDigit(int first = 0, int last = 9);
  // The prompt, "? ", then an echoed line ended by RETURN. Backspace deletes
  // the last character, on the screen too, also across the wrap to the next
  // row. Typing stops at the end of row 24, and the line end after an answer
  // there stays on row 24, so the screen never scrolls the question away.
  std::string LineInput(std::string_view prompt);
  // LineInput that Escape or Ctrl+C leaves, giving nothing.
  std::optional<std::string> LineInputOrLeave(std::string_view prompt);
  // LineInput at a row and column for a question that may be asked again:
  // first the rows from `row` down to `reached` are blanked (the rows the
  // previous answer reached; 0 the first time), then `reached` becomes the
  // last row this answer reached.
  std::string AskLine(int row, int column, std::string_view prompt, int& reached);
  // Centred on the current row, then a line end; a message of 79 characters or
  // more starts at column 1 and wraps.
  void ShowCentred(std::string_view message);
  // Centred in black on white on the current row; the colours in force come back after.
  void ShowReverse(std::string_view message);
  // Clears the screen and shows "Please stand by." in reverse video on row 10,
  // the screen that stands while a long piece of work runs.
  void StandBy();
  // "[ Press any key to continue ]" on row 24; any key; row 24 cleared.
  void WaitAnyKey();
  // "Press one:" and F1- to F4- with the four names; the category chosen, 1 to 4.
  int ChooseCategory(const std::array<std::string, 4>& names);
  // A number right-aligned in a field from column c - 3: 3 wide rounded to a
  // whole number, or 5 wide with one decimal. The cursor stays behind it.
  void PrintField(double value, int column, bool one_decimal);
  // The two sounds take their time, as the PC's speaker did: the program goes
  // on when the sound has ended (keys typed meanwhile wait their turn).
  // ConfirmBell: the short beep, a quarter of a second; nothing at all with BellOff.
  void ConfirmBell();
  // 165 Hz for 10 clock ticks, about 0.55 seconds, whatever BellOff holds.
  void ErrorTone();

  // Set, it silences ConfirmBell; the ErrorTone always sounds.
  bool BellOff = false;

  platform::Devices& devices() { return d_; }
  platform::TextScreen& screen() { return d_.screen; }
  platform::Printer& printer() { return d_.printer; }
  platform::Random& random() { return d_.random; }
  platform::Drive& drive() { return d_.drive; }

 private:
  std::optional<std::string> ReadLine(std::string_view prompt, bool may_leave);

  platform::Devices& d_;
  int answer_row_ = 1;  // the last row the last LineInput's answer reached
};

}  // namespace console
