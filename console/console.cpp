// The screen, keyboard and sound conventions shared by every screen.
#include "console/console.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/model/keys.h"
#include "platform/model/tones.h"

namespace console {
namespace {

// The column a centred message starts at; a message too long to centre starts at column 1.
constexpr double kErrorHertz = 165;
constexpr double kErrorTicks = 10;

// Rounds to the nearest microsecond: 0.25 seconds gives 250000.
std::chrono::microseconds Seconds(double seconds) { return std::chrono::microseconds(std::llround(seconds * 1e6)); }

// "Please stand by." has 16 characters, so it starts at (80 - 16) / 2 = 32. The size is cast to
// int first so that a message wider than the row gives a negative column, caught below, and not a
// huge unsigned one.
int CentredColumn(std::string_view message) {
  int column = (platform::kColumns - static_cast<int>(message.size())) / 2;
  return column < 1 ? 1 : column;
}

}  // namespace

void Console::Colour(int foreground, int background, int border) {
  if (foreground >= 0) d_.screen.SetForeground(foreground);
  if (background >= 0) d_.screen.SetBackground(background);
  if (border >= 0) d_.screen.SetBorder(border);
}

void Console::ClearRows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    Locate(row, 1);
    Print(BlankLine);
    if (row != last) d_.screen.NewLine();
  }
}

void Console::BlankRows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    d_.screen.PutText(row, 1, std::string(platform::kColumns, ' '), d_.screen.CurrentAttribute());
  }
}

int Console::ReadDigit(int first, int last) {
  for (;;) {
    int digit = platform::keys::DigitKeyValue(ReadKey());
    // The test against 0 turns a negative key value away even if a caller passes a negative
    // `first`.
    if (digit >= first && digit <= last && digit >= 0) return digit;
  }
}

// The result can be dereferenced because ReadLine gives nothing only when may_leave is true.
std::string Console::LineInput(std::string_view prompt) { return *ReadLine(prompt, false); }

std::optional<std::string> Console::LineInputOrLeave(std::string_view prompt) { return ReadLine(prompt, true); }

std::optional<std::string> Console::ReadLine(std::string_view prompt, bool may_leave) {
  constexpr char kCtrlC = 3;
  Print(prompt);
  Print("? ");
  ShowCursor();
  platform::TextScreen& screen = d_.screen;
  std::string line;
  // Set before the first key, so that an empty answer also leaves AskLine a valid row.
  answer_row_ = Row();
  for (;;) {
    std::string key = ReadKey();
    // Only one-character keys can be text or end the line; longer key strings are ignored.
    if (key.size() != 1) continue;
    char c = key[0];
    if (c == platform::keys::kReturn) break;
    if (may_leave && (c == platform::keys::kEscape || c == kCtrlC)) {
      d_.screen.NewLine();
      return std::nullopt;
    }
    if (c == platform::keys::kBackspace) {
      // With nothing typed there is nothing to erase, which keeps Backspace from eating into the
      // prompt.
      if (line.empty()) continue;
      line.pop_back();
      // The last character shown: under the cursor when it waits after column
      // 80, at column 80 of the row above when it stands at column 1.
      int row = Row(), column = Column() - 1;
      if (screen.PendingWrap()) {
        column = platform::kColumns;
      } else if (column < 1) {
        row -= 1;
        column = platform::kColumns;
      }
      Locate(row, column);
      Print(" ");
      // Printing the blank moved the cursor on, so it is put back where the next character
      // belongs.
      Locate(row, column);
      continue;
    }
    // Without the cast, codes from 128 up would be negative where char is signed and would be
    // dropped as control codes.
    if (static_cast<unsigned char>(c) < 32) continue;
    // One more character would wrap past the last scrolling row; Backspace and RETURN still work
    // here.
    if (screen.PendingWrap() && Row() >= platform::kScrollRows) continue;
    line += c;
    Print(key);
    // The maximum is kept because Backspace can bring the cursor back up after the answer has
    // wrapped.
    answer_row_ = std::max(answer_row_, Row());
  }
  if (Row() < platform::kScrollRows) {
    screen.NewLine();
  } else {
    Locate(Row(), 1);
  }
  return line;
}

std::string Console::AskLine(int row, int column, std::string_view prompt, int& reached) {
  // With `reached` still 0 the maximum is `row`, so just the question's row is blanked; row 10
  // with `reached` 12 blanks rows 10 to 12.
  BlankRows(row, std::max(row, reached));
  Locate(row, column);
  std::string answer = LineInput(prompt);
  reached = answer_row_;
  return answer;
}

void Console::ShowCentred(std::string_view message) {
  Locate(Row(), CentredColumn(message));
  PrintLine(message);
}

void Console::ShowReverse(std::string_view message) {
  int row = Row();
  Locate(row, 40);
  // The dot is printed to learn the colours in force from the cell it lands in. A centred message
  // of two or more characters then covers column 40 and prints over it.
  Print(".");
  std::uint8_t attr = d_.screen.AttributeAt(row, 40);
  // The low four bits are the foreground and the rest the background: attribute 30 gives 14 on 1.
  int foreground = attr % 16, background = attr / 16;
  Locate(row, CentredColumn(message));
  Colour(0, 7);
  PrintLine(message);
  Colour(foreground, background);
}

void Console::StandBy() {
  Cls();
  Locate(10, 1);
  ShowReverse("Please stand by.");
  Present();
}

void Console::WaitAnyKey() {
  Locate(24, 25);
  Print("[ Press any key to continue ]");
  HideCursor();
  ReadKey();
  ClearRows(24, 24);
  // ClearRows leaves the cursor behind the blanks, so it is moved back to column 1 for the caller.
  Locate(24, 1);
}

int Console::ChooseCategory(const std::array<std::string, 4>& names) {
  Locate(Row(), 30);
  PrintLine("Press one:");
  for (int c = 0; c < 4; ++c) {
    Locate(Row(), 33);
    PrintLine("F" + std::to_string(c + 1) + "-" + names[static_cast<std::size_t>(c)]);
  }
  for (;;) {
    int f = platform::keys::FunctionKeyNumber(ReadKey());
    if (f >= 1 && f <= 4) return f;
  }
}

void Console::PrintField(double value, int column, bool one_decimal) {
  Locate(Row(), column - 3);
  // Half-way values round away from zero in both forms, and a value that
  // rounds to zero is shown without a minus sign.
  double scale = one_decimal ? 10.0 : 1.0;
  // Rounding here settles ties before snprintf sees them: 2.5 becomes 3, where "%3.0f" alone would
  // commonly print 2.
  double rounded = std::round(value * scale) / scale;
  // Negative zero compares equal to 0, so this assignment drops its sign: -0.04 with one decimal
  // prints as 0.0.
  if (rounded == 0) rounded = 0;
  char text[32];
  std::snprintf(text, sizeof text, one_decimal ? "%5.1f" : "%3.0f", rounded);
  Print(text);
}

void Console::ConfirmBell() {
  // Leaving here also skips Present, so with BellOff a caller cannot count on this call to show
  // the screen.
  if (BellOff) return;
  Present();
  d_.speaker.Beep();
  d_.clock.Sleep(Seconds(platform::kBeepSeconds));
}

void Console::ErrorTone() {
  Present();
  d_.speaker.Tone(kErrorHertz, kErrorTicks);
  d_.clock.Sleep(Seconds(kErrorTicks / platform::kTicksPerSecond));
}

}  // namespace console
