// The calendar step and the date dialogue of start-up.
#include "core/dates.h"

#include <cmath>

#include "platform/model/number_text.h"

namespace core {
namespace {

// Takes two characters of an MM/DD/YY date: the month starts at 0, the day at 3 and the year at 6.
int Field(const std::string& date, std::size_t at) {
  return static_cast<int>(platform::NumberValue(date.substr(at, 2)));
}

// A typed month or day: a whole number only, so that "2.5" is asked again.
bool WholeNumber(double value) { return value == std::floor(value); }

// The month or day question on its row; asked again, every row the answer
// before reached is cleared.
std::string AskNumberOnRow(console::Console& con, int row, int& reached) {
  return con.AskLine(row, 30, "as a number:", reached);
}

}  // namespace

int DaysInMonth(int month, int year) {
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

std::string DayAfter(const std::string& date) {
  int month = Field(date, 0), day = Field(date, 3), year = Field(date, 6);
  // The year's end is settled first, so the month + 1 below can never reach 13. The remainder
  // takes 12/31/99 to 01/01/00.
  if (date.compare(0, 5, "12/31") == 0) return "01/01/" + platform::TwoDigitText((year + 1) % 100);
  std::string tail = date.substr(5);
  // The tail is the slash and the year, unchanged within a year. 02/28/24 becomes 02/29/24,
  // whereas 02/28/23 falls through to 03/01/23.
  if (day < DaysInMonth(month, year)) return date.substr(0, 3) + platform::TwoDigitText(day + 1) + tail;
  return platform::TwoDigitText(month + 1) + "/01" + tail;
}

bool IsDate(std::string_view d) {
  auto digits = [d](std::size_t at) { return d[at] >= '0' && d[at] <= '9' && d[at + 1] >= '0' && d[at + 1] <= '9'; };
  // The length is tested first because the tests after it index fixed positions up to d[7].
  if (d.size() != 8 || d[2] != '/' || d[5] != '/' || !digits(0) || !digits(3) || !digits(6)) return false;
  int month = (d[0] - '0') * 10 + (d[1] - '0'), day = (d[3] - '0') * 10 + (d[4] - '0');
  int year = (d[6] - '0') * 10 + (d[7] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

void Catalogue::NextDay() { next_date_ = DayAfter(current_date_); }

// A text that is not a date is refused and the current date stays as it was.
bool Catalogue::SetCurrentDate(std::string_view date) {
  if (!IsDate(date)) return false;
  current_date_ = std::string(date);
  return true;
}

void AskToday(console::Console& con, Catalogue& cat) {
  con.Cls();
  con.Locate(5, 1);
  con.ShowCursor();
  con.ShowCentred(" * The Reelkeeper * ");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Last updated: " + cat.CurrentDate());
  con.ShowCentred("If today's date is " + cat.CurrentDate() + ",");
  con.PrintLine();
  con.ShowCentred("please enter '0'.");
  // Must come before NextDate is shown. RETURN later takes that same value, so the date accepted
  // is the one on the screen.
  cat.NextDay();
  con.PrintLine();
  con.ShowCentred("If today's date is " + cat.NextDate() + ",");
  con.ShowCentred("please press 'RETURN'.");
  con.PrintLine();
  con.ShowCentred("Otherwise, please enter the month");

  int month = 0, reached = 0;
  for (;;) {
    std::string typed = AskNumberOnRow(con, 17, reached);
    if (typed == "0") {
      con.ConfirmBell();
      return;
    }
    if (typed.empty()) {
      cat.SetCurrentDate(cat.NextDate());
      con.ConfirmBell();
      return;
    }
    double m = platform::NumberValue(typed);
    // The range is tested before the number is cut to an int, so the conversion below only meets
    // whole numbers from 1 to 12.
    if (m < 1 || m > 12 || !WholeNumber(m)) {
      con.ErrorTone();
      continue;
    }
    month = static_cast<int>(m);
    con.ConfirmBell();
    break;
  }

  con.Locate(20, 1);
  con.ShowCentred("Please enter the day of the month");
  // A month before the last update's is in the next year; February 29th is
  // judged by the year the date will have.
  int year = Field(cat.CurrentDate(), 6);
  // After a last update on 12/30/24, month 1 means year 25. The remainder lets 99 go on to 00.
  if (Field(cat.CurrentDate(), 0) > month) year = (year + 1) % 100;
  int day = 0;
  // The day is asked on another row, so the rows reached by the month's answers no longer count.
  reached = 0;
  for (;;) {
    double d = platform::NumberValue(AskNumberOnRow(con, 21, reached));
    if (d >= 1 && d <= DaysInMonth(month, year) && WholeNumber(d)) {
      day = static_cast<int>(d);
      break;
    }
    con.ErrorTone();
  }
  // Put together with two digits for each part, the form IsDate demands. Month and day have been
  // checked against this same year, so the date is accepted.
  cat.SetCurrentDate(platform::TwoDigitText(month) + "/" + platform::TwoDigitText(day) + "/" +
                     platform::TwoDigitText(year));
  con.ConfirmBell();
}

}  // namespace core
