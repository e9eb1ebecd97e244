// Expectations on whole screens: the rows a test names read as given and every
// other row is empty, so stray text anywhere on the screen fails the test.
#pragma once

#include <map>
#include <source_location>
#include <string>

#include "platform/model/screen.h"
#include "tests/support/rig.h"

namespace rktest {

inline std::string Blanks(std::size_t n) { return std::string(n, ' '); }
// A title as a 28-character title field.
inline std::string Pad(const std::string& title) { return title + Blanks(28 - title.size()); }

inline const std::string kKeyPrompt = std::string(24, ' ') + "[ Press any key to continue ]";

// The rows (trailing blanks trimmed, as Rig::Row reads them) of a whole screen;
// a failure shows both screens and names the line of the call.
void ExpectScreen(const platform::TextScreen& screen, const std::map<int, std::string>& rows,
                  std::source_location where = std::source_location::current());
void ExpectScreen(const Rig& rig, const std::map<int, std::string>& rows,
                  std::source_location where = std::source_location::current());

}  // namespace rktest
