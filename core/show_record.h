// One ShowRecord: the 35-column text that is at once the line of VAR.DAT and
// the sort key, read through typed fields. Columns (from 1): length 1-2,
// title 3-30 (blank-filled), category digit 31, tape 32-33, start Slot 34-35;
// the numbers are two digits with a leading zero. A VacantRecord is 35 "~".
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace core {

inline constexpr int kRecordLength = 35;
inline constexpr int kTitleWidth = 28;

class ShowRecord {
 public:
  // A VacantRecord.
  ShowRecord();
  // The record of a show; the title is cut or blank-filled to 28 characters.
  // The one place a record's text is put together.
  ShowRecord(int length, std::string_view title, int category, int tape, int start);
  // A record as VAR.DAT holds it, taken as it stands; the loader checks it.
  static ShowRecord FromText(std::string text);

  // Vacant when its first character is "~".
  bool IsVacant() const { return text_.empty() || text_[0] == '~'; }
  int Length() const { return TwoDigits(0); }  // in Slots
  // The 28 title columns, trailing blanks included.
  std::string Title() const { return text_.substr(2, kTitleWidth); }
  int Category() const { return text_[30] - '0'; }
  int Tape() const { return TwoDigits(31); }
  int Start() const { return TwoDigits(33); }     // the first Slot
  int End() const { return Start() + Length(); }  // the Slot boundary it ends at
  bool IsKeeper() const;

  const std::string& Text() const { return text_; }
  bool operator==(const ShowRecord& other) const = default;

 private:
  // The catalogue's edits are the only ones to rewrite a field.
  friend class Catalogue;
  void SetCategory(int category);
  void SetTape(int tape);

  explicit ShowRecord(std::string text) : text_(std::move(text)) {}
  int TwoDigits(std::size_t at) const { return (text_[at] - '0') * 10 + (text_[at + 1] - '0'); }

  std::string text_;
};

// Compares two records' texts from column first to column last (from 1),
// characters taken as signed 8-bit values: below 0 when a comes first, 0 when
// the columns are equal.
int CompareColumns(const ShowRecord& a, const ShowRecord& b, int first, int last);

// The record's text, so that a failed comparison in a test reads as the record.
inline std::ostream& operator<<(std::ostream& out, const ShowRecord& record) {
  return out << '"' << record.Text() << '"';
}

}  // namespace core
