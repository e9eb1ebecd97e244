// -h, --help, -V and --version for the programs that take nothing else.
#include "platform/settings/plain_command_line.h"

namespace platform {

std::optional<int> AnswerPlainCommandLine(const std::vector<std::string>& arguments, std::string_view program,
                                          std::string_view usage, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return std::nullopt;
  const std::string& argument = arguments.front();
  if (argument == "--help" || argument == "-h") {
    out << usage;
    return 0;
  }
  if (argument == "--version" || argument == "-V") {
    out << program << " " RK_VERSION "\n";
    return 0;
  }
  err << program << ": unknown argument " << argument << "\n\n" << usage;
  return 2;
}

}  // namespace platform
