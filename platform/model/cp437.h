// Code page 437, the PC's character set, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a code page 437 byte shows as on the PC screen
// (control codes as their graphic forms: 1 is a smiling face, 7 a bullet).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The code page 437 byte of a Unicode character, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);
// A code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// One Unicode character as UTF-8.
std::string Utf8Of(char32_t c);
// The characters of a UTF-8 text; nothing when it is not UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

}  // namespace platform
