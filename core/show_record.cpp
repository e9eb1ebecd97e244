// The ShowRecord's text and its fields.
#include "core/show_record.h"

#include "core/catalogue.h"
#include "platform/model/number_text.h"

namespace core {

ShowRecord::ShowRecord() : text_(kRecordLength, '~') {}

ShowRecord::ShowRecord(int length, std::string_view title, int category, int tape, int start) {
  std::string padded(title.substr(0, kTitleWidth));
  // Fills a short title with blanks so that the category always lands at index 30: 2 + 28 + 1 + 2
  // + 2 = 35.
  padded.resize(kTitleWidth, ' ');
  text_ = platform::TwoDigitText(length) + padded + static_cast<char>('0' + category) + platform::TwoDigitText(tape) +
          platform::TwoDigitText(start);
}

ShowRecord ShowRecord::FromText(std::string text) { return ShowRecord(std::move(text)); }

// The vacancy test comes first: an empty text has no index 30, and "~" there would read as
// category 78.
bool ShowRecord::IsKeeper() const { return !IsVacant() && Category() == kKeeper; }

void ShowRecord::SetCategory(int category) { text_[30] = static_cast<char>('0' + category); }

// Overwrites columns 32-33 in place, so the start Slot behind them stays put.
void ShowRecord::SetTape(int tape) { text_.replace(31, 2, platform::TwoDigitText(tape)); }

int CompareColumns(const ShowRecord& a, const ShowRecord& b, int first, int last) {
  for (std::size_t i = static_cast<std::size_t>(first - 1); i < static_cast<std::size_t>(last); ++i) {
    // Signed, bytes from 0x80 up sort before blanks, while "~" (126) puts vacant records after
    // digits and letters.
    auto x = static_cast<signed char>(a.Text()[i]), y = static_cast<signed char>(b.Text()[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace core
