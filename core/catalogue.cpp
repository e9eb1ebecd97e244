// The catalogue state.
#include "core/catalogue.h"

#include "platform/model/number_text.h"

namespace core {

Catalogue::Catalogue() { TapeTable.fill(std::string()); }

std::array<std::string, 4> Catalogue::CategoryNames() const {
  return {CategoryName(1), CategoryName(2), CategoryName(3), CategoryName(4)};
}

int FreeCount(const std::string& tape_record) {
  std::size_t at = tape_record.size() - 2;
  return (tape_record[at] - '0') * 10 + (tape_record[at + 1] - '0');
}

std::string EmptyTapeRecord(int capacity) {
  return "X" + std::string(static_cast<std::size_t>(capacity), '-') + "X" + platform::TwoDigitText(capacity);
}

}  // namespace core
