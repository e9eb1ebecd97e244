// Reading the display set-up and looking for a printer.
#include "suite/hand_over.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/system/devices.h"
#include "platform/system/program_run.h"
#include "platform/system/program_start.h"

namespace suite {

// Reads the display word from the data folder and picks where printouts go. ColourSchemeIn chains
// DisplayWord and ColourSchemeOfText; both cut at the first CR or LF, so either line ending reads
// alike. ChoosePrinter holds the ranking and reads no environment itself:
// ChoosePrinterFromEnvironment hands it the variables and a function that runs lpstat.
int ColourSchemeOfText(std::string_view text) {
  std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  return line == "COLOR" ? 1 : 0;
}

std::optional<std::string> DisplayWord(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  std::ifstream file(drive.Resolve(kDisplayFile), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  std::string all = text.str();
  // An empty file gives an empty word, not nothing, so the menu treats the display as set up,
  // without colours.
  return all.substr(0, all.find_first_of("\r\n"));
}

int ColourSchemeIn(const std::filesystem::path& folder) {
  std::optional<std::string> word = DisplayWord(folder);
  return word ? ColourSchemeOfText(*word) : 0;
}

bool NamesDefaultQueue(std::string_view output) {
  // The colon matters: "no system default destination" lacks it and so does not match.
  constexpr std::string_view kHeading = "system default destination:";
  std::size_t at = output.find(kHeading);
  if (at == std::string_view::npos) return false;
  std::string_view rest = output.substr(at + kHeading.size());
  // Only the rest of that one line may hold the name; text on a later line must not pass for a
  // queue.
  rest = rest.substr(0, rest.find('\n'));
  return rest.find_first_not_of(" \t\r") != std::string_view::npos;
}

PrinterChoice ChoosePrinter(const char* rk_printer, const char* printer, const char* lpdest,
                            const std::function<std::optional<std::string>()>& lpstat_default) {
  PrinterChoice choice;
  // A variable that is set but empty counts as unset. The rk_printer field stays empty in this
  // branch, so main leaves the user's RK_PRINTER as it is.
  if (rk_printer && *rk_printer) {
    choice.PrinterPresent = 1;
    choice.description = std::string("RK_PRINTER (") + rk_printer + ")";
    return choice;
  }
  bool queue = (printer && *printer) || (lpdest && *lpdest);
  // The query starts another program, so it is made only when neither variable has settled the
  // matter. An empty function is allowed and means no query.
  if (!queue && lpstat_default) {
    std::optional<std::string> output = lpstat_default();
    queue = output && NamesDefaultQueue(*output);
  }
  if (queue) {
    choice.PrinterPresent = 1;
    // main puts this into the environment as RK_PRINTER, which is how the programs started from
    // the menu learn of the queue.
    choice.rk_printer = "|lp";
    choice.description = "the default print queue (lp)";
  } else {
    // REELKP's own default: the file LPT1.TXT in the folder it runs in.
    choice.PrinterPresent = 1;
    choice.description = "the file LPT1.TXT in the data folder";
  }
  return choice;
}

PrinterChoice ChoosePrinterFromEnvironment() {
  auto ask = []() -> std::optional<std::string> {
    std::optional<std::filesystem::path> lpstat = platform::FindOnPath("lpstat", std::getenv("PATH"));
    if (!lpstat) return std::nullopt;
    return platform::CaptureProgram({lpstat->string(), "-d"}, std::chrono::seconds(2));
  };
  return ChoosePrinter(std::getenv("RK_PRINTER"), std::getenv("PRINTER"), std::getenv("LPDEST"), ask);
}

}  // namespace suite
