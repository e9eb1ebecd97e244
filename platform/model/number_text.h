// The texts of numbers and the reading of a number from typed text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The number at the start of a text: blanks, an optional sign, digits and an
// optional decimal part; 0 when there is none ("12ab" gives 12, "ab" gives 0).
double NumberValue(std::string_view text);

// The digits of a whole number, "-" in front when negative, no blanks.
std::string NumberText(long long n);

// NumberText with a "0" in front below 10: 7 gives "07", 100 gives "100".
std::string TwoDigitText(long long n);

// A number as a data file or printout writes it: " 12 " or "-5 ".
std::string NumberItem(long long n);

// A count and what it counts, the word with an "s" but for one: "1 tape", "12 tapes".
std::string CountText(long long n, std::string_view word);

}  // namespace platform
