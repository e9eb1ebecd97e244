// Text from outside (a file, the command line, a file name) made safe to show
// on a terminal: nothing in it can reach the terminal as a command to it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The most characters of one quoted text shown; a longer one is cut there.
constexpr std::size_t kTerminalTextMost = 200;

// The text as a message may show it: control codes in caret form ("^[" for
// Escape, "^?" for code 127), those of the upper range (U+0080 to U+009F), the
// controls that turn or isolate the direction of a line (U+202E and its kin)
// and the line and paragraph separators as "?", and every byte that is not part
// of a UTF-8 character as "?". A text of more than `most` characters is cut
// after them, and the cut is said: "... (12500000 bytes in all)".
std::string TerminalText(std::string_view text, std::size_t most = kTerminalTextMost);

// The text as TerminalText gives it, in double quotes, for a message's sentences.
std::string QuotedText(std::string_view text);

}  // namespace platform
