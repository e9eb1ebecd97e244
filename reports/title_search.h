// The title search of DELETE and LOCATE: a typed text matches every show whose
// title begins with it, character for character, case and blanks included.
#pragma once

#include <string>

#include "core/catalogue.h"

namespace reports {

inline bool TitleStartsWith(const std::string& record, const std::string& text) {
  return !core::IsVacant(record) && core::RecordTitle(record).compare(0, text.size(), text) == 0;
}

}  // namespace reports
