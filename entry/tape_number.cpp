// The tape number entry: one or two digits within the tapes in use.
#include "entry/tape_number.h"

#include "entry/erase_back.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace entry {
namespace {

namespace keys = platform::keys;

}  // namespace

std::optional<int> EnterTapeNumber(console::Console& con, const core::Catalogue& cat, std::optional<int> first_digit) {
  con.ShowCursor();
  int typed = 0, tape = 0;  // the digits written on the screen, and their value
  if (first_digit) {
    typed = 1;
    tape = *first_digit;
    con.Print(platform::NumberText(tape));
  }
  for (;;) {
    std::string key = con.ReadKey();
    if (key == keys::Char(keys::kCtrlE)) {
      con.HideCursor();
      return std::nullopt;
    }
    if (key == keys::Char(keys::kBackspace)) {
      if (typed > 0) EraseBack(con, 1);
      typed = tape = 0;
      continue;
    }
    if (int digit = keys::DigitKeyValue(key); digit >= 0) {
      ++typed;
      tape = tape * 10 + digit;
      con.Print(key);
      if (typed < 2) continue;
    } else if (key != keys::Char(keys::kReturn) || typed != 1) {
      con.ErrorTone();
      continue;
    }
    if (tape == 0 || tape > cat.TapesInUse()) {
      EraseBack(con, typed);
      typed = tape = 0;
      continue;
    }
    con.ConfirmBell();
    con.HideCursor();
    return tape;
  }
}

}  // namespace entry
