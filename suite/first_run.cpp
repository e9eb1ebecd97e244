// The questions of the first run and the making of the catalogue.
#include "suite/first_run.h"

#include <charconv>

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "core/time_text.h"
#include "session/new_catalogue_files.h"
#include "suite/main_menu.h"

namespace suite {
namespace {

// Tells whether a folder already has a catalogue and, for one without, asks two numbers on the
// screen and has session::NewCatalogue make it. Both questions go through Ask, which repeats until
// WholeNumber accepts the answer or the line is blank. NewCatalogue is called only after both
// answers are in, so leaving at either question writes nothing.
constexpr int kQuestionColumn = 20;

// Asks on the row until the answer is a number from low to high; nothing for
// RETURN alone.
std::optional<int> Ask(console::Console& con, int row, std::string_view prompt, int low, int high) {
  for (;;) {
    con.ClearRows(row, row);
    con.Locate(row, kQuestionColumn);
    std::string answer = con.LineInput(prompt);
    // Blanks alone count as RETURN alone. This has to come before WholeNumber, which also gives
    // nothing for blanks and would turn leaving into a wrong answer that is asked again.
    if (answer.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    if (auto number = WholeNumber(answer, low, high)) {
      con.ConfirmBell();
      return number;
    }
    con.ErrorTone();
  }
}

}  // namespace

bool HoldsCatalogue(const std::filesystem::path& folder) {
  platform::Drive drive(folder, folder);
  std::error_code ec;
  for (const char* name : {core::kVarFile, core::kCounterFile}) {
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // catalogue file and keeps a new catalogue from being started.
    if (std::filesystem::exists(std::filesystem::symlink_status(drive.Resolve(name), ec))) return true;
  }
  return false;
}

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // from_chars skips no blanks, so both ends are trimmed first: in " 24 " first is 1 and the last
  // digit is at 2, which gives a length of 2.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse has to reach the end of the text, so "24x" and "2 4" are refused. A number too large
  // for int sets ec, and "-5" parses but falls below a low of 1.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

bool FirstRun(console::Console& con, const std::filesystem::path& folder, int colour_scheme) {
  if (colour_scheme == 1) con.Colour(14, 1, 0);
  con.Cls();
  con.ShowCursor();
  con.Locate(2, 1);
  con.ShowReverse(kHeading);
  con.Locate(5, 1);
  con.ShowCentred("There is no catalogue in the data folder");
  con.ShowCentred(folder.string());
  con.Locate(8, 1);
  con.ShowCentred("A new, empty catalogue will be started there.");
  con.ShowCentred("RETURN alone leaves without starting one.");
  // The limit comes from core::MaxTapes while the prompt spells out 90, so the two have to be
  // changed together.
  std::optional<int> tapes = Ask(con, 12, "How many tapes (1 to 90)", 1, core::MaxTapes);
  if (!tapes) return false;
  con.Locate(14, 1);
  con.ShowCentred("The length of each tape in Slots of five minutes, for example");
  // Hours and minutes divided by five minutes: 6:10 is 370 minutes, hence 74 Slots.
  con.ShowCentred("24 for 2:00    36 for 3:00    48 for 4:00    74 for 6:10");
  std::optional<int> slots = Ask(con, 17, "How many Slots on each tape (1 to 99)", 1, 99);
  if (!slots) return false;
  con.HideCursor();
  std::string problem = session::NewCatalogue(folder, *tapes, *slots);
  con.Locate(20, 1);
  if (!problem.empty()) {
    con.ShowCentred("The catalogue could not be started:");
    con.ShowCentred(problem);
    con.ErrorTone();
    con.WaitAnyKey();
    // The same answer as for leaving at a question: Run::Go then ends the menu, while
    // OpenCatalogue goes back to it.
    return false;
  }
  con.ShowCentred("A catalogue of " + std::to_string(*tapes) + (*tapes == 1 ? " tape" : " tapes") + " of " +
                  std::to_string(*slots) + " Slots (" + core::ClockText(*slots) + ") has been started.");
  con.WaitAnyKey();
  return true;
}

}  // namespace suite
