// The command line of a program that takes only options, read by the C
// library's getopt_long: -h or --help gives its usage, -V or --version its
// version, and the program's own options that take a value (--data-dir DIR
// or --data-dir=DIR); "--" ends the options. Anything else is refused in one
// line that names the fault and says that -h gives the help.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An option of the program's own that takes a value; its last value lands in
// `value`.
struct ValueOption {
  const char* name;  // without the dashes
  std::optional<std::string>* value;
};

// Nothing when the program should go on; otherwise what was asked for has
// been written and the value is the exit status: 0 for the usage or the
// version, 2 for a command line the program does not take.
std::optional<int> AnswerPlainCommandLine(const std::vector<std::string>& arguments, std::string_view program,
                                          std::string_view usage, std::ostream& out, std::ostream& err,
                                          const std::vector<ValueOption>& value_options = {});

}  // namespace platform
