// -h, --help, -V, --version and the value options, through getopt_long.
#include "platform/settings/plain_command_line.h"

#include <getopt.h>

namespace platform {
namespace {

constexpr int kFirstValueOption = 256;

// A word of the command line as it may be shown: a control character is
// shown as ?, so that nothing typed reaches the terminal as a command to it.
std::string Shown(std::string word) {
  for (char& c : word) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return word;
}

// Why getopt_long refused: a value option at the end without its value (the
// word is that option), a long option it does not know (bad_option 0), one
// that takes no value given one, or a letter it does not know.
std::string Fault(const std::string& word, int code, int bad_option) {
  const std::string name = Shown(word.substr(0, word.find('=')));
  if (code == ':') return "option " + name + " takes a value";
  if (bad_option == 0) return "unknown option " + name;
  if (bad_option == 'h' || bad_option == 'V' || bad_option >= kFirstValueOption) {
    return "option " + name + " takes no value";
  }
  return std::string("unknown option -") + static_cast<char>(bad_option);
}

}  // namespace

std::optional<int> AnswerPlainCommandLine(const std::vector<std::string>& arguments, std::string_view program,
                                          std::string_view usage, std::ostream& out, std::ostream& err,
                                          const std::vector<ValueOption>& value_options) {
  std::vector<std::string> words{std::string(program)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<option> table{{"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, 'V'}};
  for (std::size_t i = 0; i < value_options.size(); ++i) {
    table.push_back({value_options[i].name, required_argument, nullptr, kFirstValueOption + static_cast<int>(i)});
  }
  table.push_back({nullptr, 0, nullptr, 0});

  auto refuse = [&](const std::string& fault) {
    err << program << ": " << fault << " (" << program << " -h gives the help)\n";
    return 2;
  };
  const int argc = static_cast<int>(words.size());
  opterr = 0;  // the faults are said here, in the programs' own words
  optind = 0;  // a whole new scan, whatever an earlier one left
  for (;;) {
    int index = 0;
    const int code = getopt_long(argc, argv.data(), "+:hV", table.data(), &index);
    if (code == -1) break;
    if (code == 'h') {
      out << usage;
      return 0;
    }
    if (code == 'V') {
      out << program << " " RK_VERSION "\n";
      return 0;
    }
    if (code >= kFirstValueOption) {
      *value_options[static_cast<std::size_t>(code - kFirstValueOption)].value = std::string(optarg);
      continue;
    }
    return refuse(Fault(words[static_cast<std::size_t>(optind - 1)], code, optopt));
  }
  if (optind < argc) return refuse("unexpected argument '" + Shown(words[static_cast<std::size_t>(optind)]) + "'");
  return std::nullopt;
}

}  // namespace platform
