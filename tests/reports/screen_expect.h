// Expectations on whole screens, and the pieces of expected rows, for the report tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/rig.h"

namespace rktest {

inline std::string Blanks(std::size_t n) { return std::string(n, ' '); }
// A title as a 28-character title field.
inline std::string Pad(const std::string& title) { return title + Blanks(28 - title.size()); }

inline const std::string kKeyPrompt = std::string(24, ' ') + "[ Press any key to continue ]";

// The given rows read as given; every other row is empty.
inline void ExpectScreen(const Rig& rig, const std::map<int, std::string>& rows) {
  for (int row = 1; row <= 25; ++row) {
    auto it = rows.find(row);
    EXPECT_EQ(rig.Row(row), it == rows.end() ? std::string() : it->second) << "row " << row << "\n" << rig.Screen();
  }
}

}  // namespace rktest
