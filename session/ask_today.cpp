// The date dialogue of start-up: today's date kept, taken as the day after the
// last update, or typed as a month and a day.
#include "session/ask_today.h"

#include <cmath>

#include "core/dates.h"
#include "platform/model/number_text.h"

namespace session {
namespace {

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

void AskToday(console::Console& con, core::Catalogue& cat) {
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
  if (Field(cat.CurrentDate(), 0) > month) year = (year + 1) % 100;
  int day = 0;
  reached = 0;
  for (;;) {
    double d = platform::NumberValue(AskNumberOnRow(con, 21, reached));
    if (d >= 1 && d <= core::DaysInMonth(month, year) && WholeNumber(d)) {
      day = static_cast<int>(d);
      break;
    }
    con.ErrorTone();
  }
  cat.SetCurrentDate(platform::TwoDigitText(month) + "/" + platform::TwoDigitText(day) + "/" +
                     platform::TwoDigitText(year));
  con.ConfirmBell();
}

}  // namespace session
