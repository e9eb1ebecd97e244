// Times as the user reads them: Slots as hours-and-minutes numbers (HMM) and
// as H:MM clock texts.
#pragma once

#include <string>

namespace core {

// 1:35 as 135: Slots of five minutes, and minutes.
int SlotsToHmm(int slots);
int MinutesToHmm(int minutes);
// At least three digits, with leading zeros: "005".
std::string ThreeDigitText(int n);
// "135" as "1:35", "5" as "0:05".
std::string InsertColon(const std::string& digits);
// Slots as H:MM.
std::string ClockText(int slots);
// Minutes as H:MM.
std::string MinutesClockText(int minutes);

}  // namespace core
