// The catalogue state and its record fields.
#include "core/catalogue.h"

#include "platform/model/number_text.h"

namespace core {
namespace {

int TwoDigits(const std::string& record, std::size_t at) {
  return (record[at] - '0') * 10 + (record[at + 1] - '0');
}

}  // namespace

Catalogue::Catalogue() {
  ShowTable.fill(VacantRecord);
  TapeTable.fill(std::string());
}

std::array<std::string, 4> Catalogue::CategoryNames() const {
  return {CategoryName(1), CategoryName(2), CategoryName(3), CategoryName(4)};
}

int RecordLength(const std::string& record) { return TwoDigits(record, 0); }
std::string RecordTitle(const std::string& record) { return record.substr(2, kTitleWidth); }
int RecordCategory(const std::string& record) { return record[30] - '0'; }
int RecordTape(const std::string& record) { return TwoDigits(record, 31); }
int RecordStart(const std::string& record) { return TwoDigits(record, 33); }

int FreeCount(const std::string& tape_record) { return TwoDigits(tape_record, tape_record.size() - 2); }

std::string EmptyTapeRecord(int capacity) {
  return "X" + std::string(static_cast<std::size_t>(capacity), '-') + "X" + platform::TwoDigitText(capacity);
}

}  // namespace core
