// The tape number entry: one or two digits within the tapes in use.
#include "entry/tape_number.h"

#include "entry/erase_back.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace entry {
namespace {

namespace keys = platform::keys;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> EnterTapeNumber(console::Console& con, const core::Catalogue& cat,
                                           std::optional<char> first_digit) {
  con.ShowCursor();
  std::string digits;  // the digits written on the screen
  if (first_digit && IsDigit(*first_digit)) {
    digits = std::string(1, *first_digit);
    con.Print(digits);
  }
  for (;;) {
    std::string key = con.ReadKey();
    char c = key.size() == 1 ? key[0] : '\0';
    if (c == keys::kCtrlE) {
      con.HideCursor();
      return std::nullopt;
    }
    if (c == keys::kBackspace) {
      if (!digits.empty()) EraseBack(con, 1);
      digits.clear();
      continue;
    }
    std::string tape;
    if (c == keys::kReturn && digits.size() == 1) {
      tape = "0" + digits;
    } else if (IsDigit(c)) {
      digits += c;
      con.Print(key);
      if (digits.size() < 2) continue;
      tape = digits;
    } else {
      con.ErrorTone();
      continue;
    }
    int value = (tape[0] - '0') * 10 + (tape[1] - '0');
    if (value == 0 || value > cat.TapesInUse) {
      EraseBack(con, static_cast<int>(digits.size()));
      digits.clear();
      continue;
    }
    con.ConfirmBell();
    con.HideCursor();
    return tape;
  }
}

}  // namespace entry
