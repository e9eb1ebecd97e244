// The tapes a user names on the command line: "3,7-9" is tapes 3, 7, 8 and 9.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The tapes of the text, each once, in increasing order; numbers and ranges
// (low-high) separated by commas, each from 1 to 90. False, with the reason
// in error, for anything else.
bool ParseTapeChoice(std::string_view text, std::vector<int>& tapes, std::string& error);

}  // namespace exchange
