// The calendar step and the date dialogue of start-up.
#include "core/dates.h"

#include <cmath>

#include "console/numbers.h"

namespace core {
namespace {

int Field(const std::string& date, std::size_t at) {
  return static_cast<int>(console::NumberValue(date.substr(at, 2)));
}

// A typed month or day: a whole number only, so that "2.5" is asked again.
bool WholeNumber(double value) { return value == std::floor(value); }

// The month or day question on its row, cleared first.
std::string AskNumberOnRow(console::Console& con, int row) {
  con.Locate(row, 1);
  con.Print(console::BlankLine);
  con.Locate(row, 30);
  con.ShowCursor();
  return con.LineInput("as a number:");
}

}  // namespace

std::string DayAfter(const std::string& date) {
  int month = Field(date, 0), day = Field(date, 3), year = Field(date, 6);
  if (date.compare(0, 5, "12/31") == 0) return "01/01/" + console::TwoDigitText((year + 1) % 100);
  std::string tail = date.substr(5);
  if (day <= 27) return date.substr(0, 3) + console::TwoDigitText(day + 1) + tail;
  bool last;
  if (month == 2) {
    last = (year % 4 == 0) ? day >= 29 : day >= 28;
  } else if (month == 4 || month == 6 || month == 9 || month == 11) {
    last = day >= 30;
  } else {
    last = day >= 31;
  }
  if (!last) return date.substr(0, 3) + console::TwoDigitText(day + 1) + tail;
  return console::TwoDigitText(month + 1) + "/01" + tail;
}

void NextDay(Catalogue& cat) { cat.NextDate = DayAfter(cat.CurrentDate); }

void AskToday(console::Console& con, Catalogue& cat) {
  con.Cls();
  con.Locate(5, 1);
  con.ShowCursor();
  con.ShowCentred(" * The Reelkeeper * ");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Last updated: " + cat.CurrentDate);
  con.ShowCentred("If today's date is " + cat.CurrentDate + ",");
  con.PrintLine();
  con.ShowCentred("please enter '0'.");
  NextDay(cat);
  con.PrintLine();
  con.ShowCentred("If today's date is " + cat.NextDate + ",");
  con.ShowCentred("please press 'RETURN'.");
  con.PrintLine();
  con.ShowCentred("Otherwise, please enter the month");

  std::string month;
  for (;;) {
    std::string typed = AskNumberOnRow(con, 17);
    if (typed == "0") {
      con.ConfirmBell();
      return;
    }
    if (typed.empty()) {
      cat.CurrentDate = cat.NextDate;
      con.ConfirmBell();
      return;
    }
    double m = console::NumberValue(typed);
    if (m < 1 || m > 12 || !WholeNumber(m)) {
      con.ErrorTone();
      continue;
    }
    month = console::TwoDigitText(static_cast<long long>(m));
    con.ConfirmBell();
    break;
  }

  con.Locate(20, 1);
  con.ShowCentred("Please enter the day of the month");
  // A month before the last update's is in the next year; February 29th is
  // judged by the year the date will have.
  int year = Field(cat.CurrentDate, 6);
  if (cat.CurrentDate.substr(0, 2) > month) year = (year + 1) % 100;
  std::string day;
  for (;;) {
    double d = console::NumberValue(AskNumberOnRow(con, 21));
    bool ok = d >= 1 && d <= 31 && WholeNumber(d);
    if (month == "02" && d > (year % 4 == 0 ? 29 : 28)) ok = false;
    if ((month == "04" || month == "06" || month == "09" || month == "11") && d > 30) ok = false;
    if (ok) {
      day = console::TwoDigitText(static_cast<long long>(d));
      break;
    }
    con.ErrorTone();
  }
  cat.CurrentDate = month + "/" + day + "/" + console::TwoDigitText(year);
  con.ConfirmBell();
}

}  // namespace core
