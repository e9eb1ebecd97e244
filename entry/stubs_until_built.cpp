// Placeholders for the entry routines until they land; each moves to its own file.
#include "entry/occupancy.h"
#include "entry/tape_listing.h"
#include "entry/tape_number.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"

namespace entry {

// Gives each entry routine a body that ignores its arguments and returns a fixed zero, false or
// empty value, leaving console and catalogue untouched.
int SlotsToHmm(int) { return 0; }
int MinutesToHmm(int) { return 0; }
std::string ThreeDigitText(int) { return {}; }
std::string InsertColon(const std::string&) { return {}; }
std::string ClockText(int) { return {}; }
TimeEntry EnterTime(console::Console&, const core::Catalogue&) { return {}; }
void ShowTimePrompt(console::Console&) {}
std::string EnterTitle(console::Console&, core::Catalogue&, int) { return {}; }
void ShowTitlePrompt(console::Console&, core::Catalogue&) {}
void ShowTitleShorthand(console::Console&, core::Catalogue&) {}
std::string TrimTitle(std::string_view) { return {}; }
// No value is what AskTapeAndStart takes for a cancelled tape number, so CreateEntry would end
// there.
std::optional<std::string> EnterTapeNumber(console::Console&, const core::Catalogue&, std::optional<char>) {
  return std::nullopt;
}
void OccupySlots(core::Catalogue&, int, int, int) {}
void ReleaseSlots(core::Catalogue&, int, int, int) {}
bool IsEmptyTape(const core::Catalogue&, int) { return false; }
void ShowTape(console::Console&, core::Catalogue&, const std::string&, ShowTapeForm) {}
void PrintTapeLabel(console::Console&, const core::Catalogue&, const std::string&) {}
void ListEmptyTapes(console::Console&, const core::Catalogue&) {}
// Zero means no room, so callers that test for it, such as CreateEntry and FindSpace, stop before
// their first question, and without the room message.
int CheckRoom(console::Console&, const core::Catalogue&) { return 0; }

}  // namespace entry
