// Key texts as the PC keyboard gives them: a character, or code 0 and a scan code.
#pragma once

#include <string>
#include <string_view>

namespace platform::keys {

inline constexpr char kReturn = 13;
inline constexpr char kBackspace = 8;
inline constexpr char kCtrlE = 5;
inline constexpr char kEscape = 27;

// PC scan codes of the extended keys.
inline constexpr int kScanF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
inline constexpr int kScanShiftF1 = 84;  // Shift+F1 to Shift+F10 are 84 to 93
inline constexpr int kScanF11 = 133;
inline constexpr int kScanF12 = 134;

inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline std::string FunctionKey(int n) { return Extended(kScanF1 + n - 1); }
inline std::string ShiftedFunctionKey(int n) { return Extended(kScanShiftF1 + n - 1); }
inline std::string Char(char c) { return std::string(1, c); }

// 1 to 10 for F1 to F10, 0 for any other key.
inline int FunctionKeyNumber(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  int n = static_cast<unsigned char>(key[1]) - kScanF1 + 1;
  return (n >= 1 && n <= 10) ? n : 0;
}
inline bool IsFunctionKey(std::string_view key, int n) { return FunctionKeyNumber(key) == n; }

// 0 to 9 for the digit keys, -1 for any other key.
inline int DigitKeyValue(std::string_view key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : -1;
}

}  // namespace platform::keys
