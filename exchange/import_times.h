// Times as lists of tapes and collection managers write them: minutes alone
// ("102"), with units ("102 min", "1 h 42 min", "1h42m"), H:MM and H:MM:SS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// The time in seconds; why not, in problem, when the text is no time.
std::optional<int> SecondsOfTime(std::string_view text, std::string& problem);

// A length in Slots, a part of a Slot counting as a whole one (107 minutes
// need 22 Slots of tape); rounded says whether it had to be.
struct LengthSlots {
  int slots = 0;
  bool rounded = false;
};
std::optional<LengthSlots> LengthOfTime(std::string_view text, std::string& problem);

// A place on a tape (a start, an end) in Slots: on the five-minute grid, or a problem.
std::optional<int> SlotsOfTime(std::string_view text, std::string& problem);

}  // namespace exchange
