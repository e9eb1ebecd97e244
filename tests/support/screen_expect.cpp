// Whole-screen expectations: every row compared, trailing blanks trimmed.
#include "tests/support/screen_expect.h"

#include <gtest/gtest.h>

namespace rktest {
namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void ExpectScreen(const platform::TextScreen& screen, const std::map<int, std::string>& rows,
                  std::source_location where) {
  testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the whole screen");
  for (const auto& [row, text] : rows) {
    EXPECT_TRUE(row >= 1 && row <= platform::kRows) << "no row " << row << " on the screen";
  }
  std::string differences;
  for (int row = 1; row <= platform::kRows; ++row) {
    auto it = rows.find(row);
    const std::string expected = it == rows.end() ? std::string() : Trimmed(it->second);
    const std::string actual = screen.TrimmedRow(row);
    if (actual != expected) {
      differences += "row " + std::to_string(row) + " reads    \"" + actual + "\"\n" +
                     std::string(std::to_string(row).size(), ' ') + "     expected \"" + expected + "\"\n";
    }
  }
  EXPECT_TRUE(differences.empty()) << differences << "the screen:\n" << screen.Dump();
}

void ExpectScreen(const Rig& rig, const std::map<int, std::string>& rows, std::source_location where) {
  ExpectScreen(rig.headless.screen, rows, where);
}

}  // namespace rktest
