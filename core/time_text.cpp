// Slot counts as hours-and-minutes numbers and H:MM clock texts.
#include "core/time_text.h"

#include "platform/model/number_text.h"

namespace core {

// Each full hour of 12 Slots is 60 minutes but counts 100 in HMM, hence 40 more per hour: 30 Slots
// give 2 * 40 + 150 = 230.
int SlotsToHmm(int slots) { return slots / 12 * 40 + slots * 5; }

int MinutesToHmm(int minutes) { return minutes / 60 * 40 + minutes; }

std::string ThreeDigitText(int n) {
  std::string text = platform::NumberText(n);
  if (n < 10) return "00" + text;
  if (n < 100) return "0" + text;
  return text;
}

std::string InsertColon(const std::string& digits) {
  // The last two digits are the minutes, however many hour digits precede them: "1005" becomes
  // "10:05".
  if (digits.size() >= 3) return digits.substr(0, digits.size() - 2) + ":" + digits.substr(digits.size() - 2);
  if (digits.size() == 2) return "0:" + digits;
  return "0:0" + digits;
}

// The padding keeps short times readable: 1 Slot gives 5, then "005", then "0:05".
std::string ClockText(int slots) { return InsertColon(ThreeDigitText(SlotsToHmm(slots))); }

std::string MinutesClockText(int minutes) { return InsertColon(ThreeDigitText(MinutesToHmm(minutes))); }

}  // namespace core
