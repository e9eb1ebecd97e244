// The calendar step on MM/DD/YY dates.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The days of a month of a two-digit year, with the program's leap rule
// (every fourth year, 00 included).
int DaysInMonth(int month, int year);
// The day after an MM/DD/YY date, with the program's leap rule (every fourth year).
std::string DayAfter(const std::string& date);
// True for MM/DD/YY, two digits each, naming a day of the calendar.
bool IsDate(std::string_view date);

}  // namespace core
