// Outside text in caret form, one character at a time.
#include "platform/model/terminal_text.h"

#include <cstdint>
#include <optional>

#include "platform/model/cp437.h"

namespace platform {
namespace {

// The bytes of the UTF-8 character that starts with this byte (1 for a byte
// that cannot start one).
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 1;
}

// The marks that turn or isolate the direction of the text after them, and the
// separators that end a line where none is.
bool ChangesTheLine(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

std::string Shown(char32_t c) {
  if (c < 32 || c == 127) return {'^', static_cast<char>(c ^ 0x40)};
  if ((c >= 128 && c < 160) || ChangesTheLine(c)) return "?";
  return Utf8Of(c);
}

}  // namespace

std::string TerminalText(std::string_view text, std::size_t most) {
  std::string shown;
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < most; ++count) {
    std::size_t length = SequenceLength(static_cast<std::uint8_t>(text[at]));
    std::optional<std::u32string> c;
    if (at + length <= text.size()) c = DecodeUtf8(text.substr(at, length));
    if (c && c->size() == 1) {
      shown += Shown(c->front());
      at += length;
    } else {
      shown += "?";  // a byte of no UTF-8 character
      ++at;
    }
  }
  if (at < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes in all)";
  return shown;
}

std::string QuotedText(std::string_view text) { return "\"" + TerminalText(text) + "\""; }

}  // namespace platform
