// Tape numbers and ranges of tape numbers, as --tapes takes them.
#include "exchange/tape_choice.h"

#include <algorithm>
#include <charconv>

#include "core/catalogue.h"

namespace exchange {
namespace {

// Turns the text of --tapes into a sorted list of tape numbers without repeats. ParseTapeChoice
// cuts the text at its commas, has TapeNumber check each number whole, and writes out the ranges.
// The first bad item ends the work with a message that quotes it, and the tapes read before it
// stay in the list, so the list counts only when the result is true.
bool TapeNumber(std::string_view text, int& tape) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), tape);
  return !text.empty() && text[0] != '-' && text[0] != '+' && ec == std::errc() && end == text.data() + text.size() &&
         tape >= 1 && tape <= core::MaxTapes;
}

}  // namespace

bool ParseTapeChoice(std::string_view text, std::vector<int>& tapes, std::string& error) {
  tapes.clear();
  std::size_t at = 0;
  while (true) {
    std::size_t comma = text.find(',', at);
    std::string_view item = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    // The search starts at the second character, so "-3" is taken as one number and refused for
    // its sign. In "7-9-11" the second part is "9-11", which is refused too.
    std::size_t dash = item.find('-', 1);
    int low = 0, high = 0;
    bool sound = dash == std::string_view::npos
                     ? TapeNumber(item, low) && (high = low, true)
                     : TapeNumber(item.substr(0, dash), low) && TapeNumber(item.substr(dash + 1), high) && low <= high;
    if (!sound) {
      error = "--tapes takes tape numbers 1 to 90 and ranges such as 3,7-9, not '" + std::string(item) + "'";
      return false;
    }
    for (int t = low; t <= high; ++t) tapes.push_back(t);
    if (comma == std::string_view::npos) break;
    // After a closing comma this is the end of the text, and the empty item found there is
    // refused.
    at = comma + 1;
  }
  std::sort(tapes.begin(), tapes.end());
  tapes.erase(std::unique(tapes.begin(), tapes.end()), tapes.end());
  return true;
}

}  // namespace exchange
