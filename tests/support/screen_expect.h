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

// Rows of a screen by number (from 1), trailing blanks not counted.
using Rows = std::map<int, std::string>;
// The rows of both; a row of `more` replaces the same row of `rows`.
Rows Joined(Rows rows, const Rows& more);

// The H:MM text of a number of Slots (five minutes each).
std::string Clock(int slots);
// The warning of a catalogue with room for fewer than five more shows (none
// when room is 0), without its key prompt.
Rows RoomWarningRows(int room);
// The control menu of EmptyCatalogue's date, and of another date.
Rows ControlMenuRows(const std::string& date = "11/20/86");
// The question for today's date after the last update and the day after it.
Rows DateQuestionRows(const std::string& last_update, const std::string& next_day);
// What a data file save that failed says from `row` on, with the key prompt;
// `detail` is what it was doing with its temporary file, when that failed.
Rows SaveRefusedRows(int row, const std::string& file, const std::string& reason, const std::string& advice,
                     const std::string& detail = "");
// The detail of a failed save of file whose temporary file was the nth
// (000001 on) of a test's FaultyFileOps: "writing" or "putting".
std::string TemporaryDetail(const std::string& doing, const std::string& file, int nth = 1);
// The advice of a failed save of VAR.DAT and of COUNTERS.DAT.
inline const std::string kChangesKept = "Your changes are still here, in memory.";
inline const std::string kReadingsKept = "The new readings stay in use: UPDATE files or the exit saves them.";

// A show line of a tape listing: the quoted title, times at 32, counters at 45, tag at 73.
std::string TapeShowLine(const std::string& title, const std::string& times, const std::string& counters,
                         const std::string& tag);
// The nine centred lines that explain time entry, from `row` on.
Rows TimePromptRows(int row);
// The F1-F8 title shorthand list from `row` on, for the dates and phrases of
// EmptyCatalogue (today 11/20/86, so F2 is 11/21/86).
Rows TitleShorthandRows(int row);
// The title-entry instructions and the shorthand list from `row` on.
Rows TitlePromptRows(int row);

// The rows (trailing blanks trimmed, as Rig::Row reads them) of a whole screen;
// a failure shows both screens and names the line of the call.
void ExpectScreen(const platform::TextScreen& screen, const Rows& rows,
                  std::source_location where = std::source_location::current());
void ExpectScreen(const Rig& rig, const Rows& rows, std::source_location where = std::source_location::current());

}  // namespace rktest
