// The calendar step on MM/DD/YY dates.
#include "core/dates.h"

#include "core/catalogue.h"
#include "platform/model/number_text.h"

namespace core {
namespace {

// Checks MM/DD/YY dates and steps them by one day, working on the text itself with month, day and
// year at offsets 0, 3 and 6. SetCurrentDate stores a date only once IsDate accepts it, because
// DayAfter reads the fields without checking them; NextDay writes its result to next_date_ and
// leaves current_date_ alone.
int Field(const std::string& date, std::size_t at) {
  return static_cast<int>(platform::NumberValue(date.substr(at, 2)));
}

}  // namespace

int DaysInMonth(int month, int year) {
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

std::string DayAfter(const std::string& date) {
  int month = Field(date, 0), day = Field(date, 3), year = Field(date, 6);
  // Taken first, since the month step below would make month 13; 12/31/99 becomes 01/01/00.
  if (date.compare(0, 5, "12/31") == 0) return "01/01/" + platform::TwoDigitText((year + 1) % 100);
  std::string tail = date.substr(5);
  if (day < DaysInMonth(month, year)) return date.substr(0, 3) + platform::TwoDigitText(day + 1) + tail;
  return platform::TwoDigitText(month + 1) + "/01" + tail;
}

bool IsDate(std::string_view d) {
  auto digits = [d](std::size_t at) { return d[at] >= '0' && d[at] <= '9' && d[at + 1] >= '0' && d[at + 1] <= '9'; };
  // The size is tested first so that no index runs past the text.
  if (d.size() != 8 || d[2] != '/' || d[5] != '/' || !digits(0) || !digits(3) || !digits(6)) return false;
  int month = (d[0] - '0') * 10 + (d[1] - '0'), day = (d[3] - '0') * 10 + (d[4] - '0');
  int year = (d[6] - '0') * 10 + (d[7] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

void Catalogue::NextDay() { next_date_ = DayAfter(current_date_); }

bool Catalogue::SetCurrentDate(std::string_view date) {
  if (!IsDate(date)) return false;
  current_date_ = std::string(date);
  return true;
}

}  // namespace core
