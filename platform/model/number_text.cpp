// Number texts shared by every screen, file and printout.
#include "platform/model/number_text.h"

#include <cctype>

namespace platform {

// Reads a number from the front of typed text and formats whole numbers for output, with the
// formatting functions all building on NumberText. Reading stops without complaint at the first
// character that does not fit, so "-2.5x" gives -2.5.
double NumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Each decimal digit weighs a tenth of the one before: "2.75" goes 2, 2.7, 2.75.
    double scale = 0.1;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value += (text[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
  }
  return sign * value;
}

std::string NumberText(long long n) { return std::to_string(n); }

std::string TwoDigitText(long long n) { return (n >= 0 && n < 10 ? "0" : "") + NumberText(n); }

// The leading blank takes the place of a minus sign.
std::string NumberItem(long long n) { return (n < 0 ? "" : " ") + NumberText(n) + " "; }

std::string CountText(long long n, std::string_view word) {
  return NumberText(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace platform
