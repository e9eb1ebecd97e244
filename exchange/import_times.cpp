// Reading the time texts of an import: clock forms, and numbers with units.
#include "exchange/import_times.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "exchange/title_text.h"

namespace exchange {
namespace {

constexpr int kSlotSeconds = 300;
// A time of this many hours or more is no time on a tape (the longest holds 8:15).
constexpr int kMostHours = 100;
constexpr int kMostSeconds = kMostHours * 3600;

const char* const kNotATime =
    "is not a time (minutes such as 95 or \"95 min\", \"1 h 35 min\", H:MM such as 1:35, or H:MM:SS)";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits alone, at most twelve of them, so that no sum of hours overflows.
bool Number(std::string_view text, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  std::from_chars(text.data(), text.data() + text.size(), value);
  return true;
}

// H:MM or H:MM:SS, the minutes and seconds two digits below 60.
std::optional<long long> ClockSeconds(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (parts.size() > 3) return std::nullopt;
  long long total = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    long long value = 0;
    if (!Number(parts[i], value) || (i > 0 && (parts[i].size() != 2 || value >= 60))) return std::nullopt;
    total = total * 60 + value;
  }
  return parts.size() == 2 ? total * 60 : total;
}

// Which unit a word names: 3600 for hours, 60 for minutes, 1 for seconds, 0 for none.
int UnitSeconds(std::string word) {
  if (!word.empty() && word.back() == '.') word.pop_back();
  struct Unit {
    const char* word;
    int seconds;
  };
  static constexpr std::array<Unit, 15> kUnits = {{
      {"h", 3600},
      {"hr", 3600},
      {"hrs", 3600},
      {"hour", 3600},
      {"hours", 3600},
      {"m", 60},
      {"min", 60},
      {"mins", 60},
      {"minute", 60},
      {"minutes", 60},
      {"s", 1},
      {"sec", 1},
      {"secs", 1},
      {"second", 1},
      {"seconds", 1},
  }};
  for (const Unit& unit : kUnits) {
    if (word == unit.word) return unit.seconds;
  }
  return 0;
}

// Numbers with units, the larger units first, each once: "102 min", "1h42m",
// "1 hour 42 minutes 10 s"; a bare number after the hours is minutes ("1h42").
std::optional<long long> UnitSecondsOf(std::string_view text) {
  const std::string lower = AsciiLower(text);
  std::size_t at = 0;
  auto blanks = [&] {
    while (at < lower.size() && (lower[at] == ' ' || lower[at] == '\t')) ++at;
  };
  long long total = 0;
  int last_unit = 0;  // the unit of the part before, 0 at the start
  int parts = 0;
  while (blanks(), at < lower.size()) {
    std::size_t from = at;
    while (at < lower.size() && IsDigit(lower[at])) ++at;
    long long value = 0;
    if (!Number(std::string_view(lower).substr(from, at - from), value)) return std::nullopt;
    blanks();
    from = at;
    while (at < lower.size() && (std::isalpha(static_cast<unsigned char>(lower[at])) || lower[at] == '.')) ++at;
    int unit = UnitSeconds(lower.substr(from, at - from));
    if (at == from) unit = last_unit == 3600 ? 60 : parts == 0 ? 60 : 0;  // no unit written
    if (unit == 0 || (last_unit != 0 && unit >= last_unit)) return std::nullopt;
    if (last_unit != 0 && value * unit >= last_unit) return std::nullopt;  // "1 h 75 min"
    if (at == from && at < lower.size()) return std::nullopt;              // a bare number ends the text
    total += value * unit;
    last_unit = unit;
    ++parts;
  }
  if (parts == 0) return std::nullopt;
  return total;
}

}  // namespace

std::optional<int> SecondsOfTime(std::string_view text, std::string& problem) {
  std::optional<long long> seconds =
      text.find(':') != std::string_view::npos ? ClockSeconds(text) : UnitSecondsOf(text);
  if (!seconds) {
    problem = kNotATime;
    return std::nullopt;
  }
  // No tape holds 100 hours; beyond that the arithmetic would not hold either.
  if (*seconds >= kMostSeconds) {
    problem = "is far longer than any tape";
    return std::nullopt;
  }
  return static_cast<int>(*seconds);
}

std::optional<LengthSlots> LengthOfTime(std::string_view text, std::string& problem) {
  std::optional<int> seconds = SecondsOfTime(text, problem);
  if (!seconds) return std::nullopt;
  return LengthSlots{(*seconds + kSlotSeconds - 1) / kSlotSeconds, *seconds % kSlotSeconds != 0};
}

std::optional<int> SlotsOfTime(std::string_view text, std::string& problem) {
  std::optional<int> seconds = SecondsOfTime(text, problem);
  if (!seconds) return std::nullopt;
  if (*seconds % kSlotSeconds != 0) {
    problem = "is not on the five-minute grid of the tapes";
    return std::nullopt;
  }
  return *seconds / kSlotSeconds;
}

}  // namespace exchange
