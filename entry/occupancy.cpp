// The occupancy of each tape: Slots marked "X" or "-" in the TapeRecord, and its FreeCount.
#include "entry/occupancy.h"

#include "platform/model/number_text.h"

namespace entry {
namespace {

// Fills Slots start to start+length-1 and moves the FreeCount by `change`.
void Mark(core::Catalogue& cat, int tape, int start, int length, char fill, int change) {
  std::string& record = cat.TapeTable.at(static_cast<std::size_t>(tape));
  auto count_at = static_cast<std::size_t>(cat.TapeCapacity + 2);
  record.replace(static_cast<std::size_t>(start + 1), static_cast<std::size_t>(length),
                 static_cast<std::size_t>(length), fill);
  record.replace(count_at, std::string::npos, platform::TwoDigitText(core::FreeCount(record) + change));
}

}  // namespace

void OccupySlots(core::Catalogue& cat, int tape, int start, int length) { Mark(cat, tape, start, length, 'X', -length); }

void ReleaseSlots(core::Catalogue& cat, int tape, int start, int length) { Mark(cat, tape, start, length, '-', length); }

bool IsEmptyTape(const core::Catalogue& cat, int tape) {
  const std::string& record = cat.TapeTable.at(static_cast<std::size_t>(tape));
  return record.size() >= 2 && record.compare(record.size() - 2, 2, cat.EmptyTapeText) == 0;
}

}  // namespace entry
