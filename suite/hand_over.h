// The two values the main menu hands to REELKP: ColourScheme, from the display
// set-up in RKCON.VID, and PrinterPresent, from the printer setting or the
// system's default print queue.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

inline constexpr const char* kDisplayFile = "RKCON.VID";

// 1 when the first line of the file's text is COLOR, 0 for MONO or anything else.
int ColourSchemeOfText(std::string_view text);

// What RKCON.VID in the folder says: the word, or nothing when there is no
// such file (its name in any case) or it cannot be read.
std::optional<std::string> DisplayWord(const std::filesystem::path& folder);
int ColourSchemeIn(const std::filesystem::path& folder);

// Whether lpstat -d named a default print queue.
bool NamesDefaultQueue(std::string_view lpstat_output);

struct PrinterChoice {
  int PrinterPresent = 0;
  // The RK_PRINTER to give REELKP when it is not set already: "|lp" for the
  // default print queue.
  std::optional<std::string> rk_printer;
  std::string description;  // for the menu: where printouts go
};

// The printer is RK_PRINTER when it is set, else the default print queue when
// PRINTER or LPDEST names one or `lpstat_default` (asked only then) gives
// the output of lpstat -d naming one, else REELKP's file LPT1.TXT in the data
// folder; there is always one.
PrinterChoice ChoosePrinter(const char* rk_printer, const char* printer, const char* lpdest,
                            const std::function<std::optional<std::string>()>& lpstat_default);

// The choice for this system, asking lpstat when it is on PATH.
PrinterChoice ChoosePrinterFromEnvironment();

}  // namespace suite
