// Today's date: the calendar step on MM/DD/YY dates and the start-up dialogue.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "core/catalogue.h"

namespace core {

// The days of a month of a two-digit year, with the program's leap rule
// (every fourth year, 00 included).
int DaysInMonth(int month, int year);
// The day after an MM/DD/YY date, with the program's leap rule (every fourth year).
std::string DayAfter(const std::string& date);
// True for MM/DD/YY, two digits each, naming a day of the calendar.
bool IsDate(std::string_view date);
// The date dialogue: "0" keeps CurrentDate, RETURN takes NextDate, or a month and day.
void AskToday(console::Console& con, Catalogue& cat);

}  // namespace core
