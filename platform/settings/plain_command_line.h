// The command line of a program that takes no arguments of its own: -h or
// --help gives its usage, -V or --version its version, anything else is
// refused with the usage.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Nothing when the program should go on (no arguments); otherwise what was
// asked for has been written and the value is the exit status: 0 for the
// usage or the version, 2 for an argument the program does not take.
std::optional<int> AnswerPlainCommandLine(const std::vector<std::string>& arguments, std::string_view program,
                                          std::string_view usage, std::ostream& out, std::ostream& err);

}  // namespace platform
