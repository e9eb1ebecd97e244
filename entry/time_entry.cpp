// The three-keystroke time entry with its F1-F8 shorthand, and its instructions.
#include "entry/time_entry.h"

#include <array>

#include "core/time_text.h"
#include "entry/erase_back.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace entry {
namespace {

namespace keys = platform::keys;

// The fixed time shorthand of F1 to F8, in Slots.
constexpr std::array<int, 8> kShorthandSlots = {0, 24, 6, 36, 12, 48, 18, 74};

bool IsBackspace(const std::string& key) { return key == keys::Char(keys::kBackspace); }

}  // namespace

TimeEntry EnterTime(console::Console& con, const core::Catalogue& cat) {
  con.ShowCursor();
  TimeEntry result;
  int hours = 0, tens = 0;  // the digits typed so far
  enum { kHour, kTens, kUnits, kDone } step = kHour;
  while (step != kDone) {
    std::string key = con.ReadKey();
    const int digit = keys::DigitKeyValue(key);
    if (step == kHour) {
      if (IsBackspace(key)) continue;
      int f = keys::FunctionKeyNumber(key);
      if (f >= 1 && f <= 8) {
        result.slots = kShorthandSlots[static_cast<std::size_t>(f - 1)];
        result.clock = core::ClockText(result.slots);
        con.PrintLine(result.clock);
        break;
      }
      // The hour digit may not exceed TapeCapacity / 12 hours.
      if (digit >= 0 && digit * 12 <= cat.TapeCapacity()) {
        hours = digit;
        con.Print(key + ":");
        step = kTens;
      } else {
        con.ErrorTone();
      }
    } else if (step == kTens) {
      if (IsBackspace(key)) {
        EraseBack(con, 2);
        step = kHour;
      } else if (digit >= 0 && digit <= 5) {
        tens = digit;
        con.Print(key);
        step = kUnits;
      } else {
        con.ErrorTone();
      }
    } else {
      if (IsBackspace(key)) {
        EraseBack(con, 1);
        step = kTens;
      } else if (digit == 0 || digit == 5) {
        // Five minutes a Slot: hours of 12 Slots, tens of minutes of 2.
        result.slots = hours * 12 + tens * 2 + digit / 5;
        result.clock = core::ClockText(result.slots);
        con.Print(key);
        step = kDone;
      } else {
        con.ErrorTone();
      }
    }
  }
  con.HideCursor();
  return result;
}

void ShowTimePrompt(console::Console& con) {
  for (const char* line : {" Enter the time as a three-digit number", "(for example, '135'",
                           "for 1 hour and 35 minutes).", "", "Single-key shorthand:", "f1 - 0:00   f2 - 2:00",
                           "f3 - 0:30   f4 - 3:00", "f5 - 1:00   f6 - 4:00", "f7 - 1:30   f8 - 6:10"}) {
    con.ShowCentred(line);
  }
}

}  // namespace entry
