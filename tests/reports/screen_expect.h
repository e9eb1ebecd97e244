// Expectations on whole screens for the report tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/rig.h"

namespace rktest {

// The text ShowCentred puts on a row, as the trimmed row reads.
inline std::string Centred(const std::string& text) {
  return std::string((80 - text.size()) / 2 - 1, ' ') + text;
}

inline const std::string kKeyPrompt = std::string(24, ' ') + "[ Press any key to continue ]";

// The given rows read as given; every other row is empty.
inline void ExpectScreen(const Rig& rig, const std::map<int, std::string>& rows) {
  for (int row = 1; row <= 25; ++row) {
    auto it = rows.find(row);
    EXPECT_EQ(rig.Row(row), it == rows.end() ? std::string() : it->second) << "row " << row << "\n" << rig.Screen();
  }
}

}  // namespace rktest
