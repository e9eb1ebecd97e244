// Catalogues and file texts shared by the data file tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_files.h"
#include "tests/support/rig.h"

namespace datatest {

// Shows of all four categories on tapes 1 to 3, a title with trailing blanks,
// a full tape, and vacant records between the shows.
inline core::Catalogue SampleCatalogue(int capacity = 74) {
  core::Catalogue cat = rktest::EmptyCatalogue(10, capacity);
  rktest::AddShow(cat, 1, 0, 24, "Evening News  ", 2);    // record 0
  rktest::AddShow(cat, 1, 30, 6, "The Long Goodbye", 1);  // record 1
  // Records 2 to 6, 8, 10 and 11 vacant.
  rktest::AddShowAt(cat, 7, 2, 0, capacity, "Whole Tape Concert", 3);
  rktest::AddShowAt(cat, 9, 3, capacity - 12, 12, "Wedding Video", 4);
  rktest::AddShowAt(cat, 12, 1, 36, 2, "A", 2);
  core::CounterTableEntries counters{};
  for (int k = 1; k <= capacity; ++k) counters[static_cast<std::size_t>(k)] = 40 * k + k * k / 3;
  cat.SetCounterTable(counters);
  return cat;
}

// Every field of the state the data files hold is the same in both.
inline void ExpectSameState(const core::Catalogue& a, const core::Catalogue& b) {
  EXPECT_EQ(a.ShowTable(), b.ShowTable());
  EXPECT_EQ(a.TapeTable(), b.TapeTable());
  EXPECT_EQ(a.LabelTable(), b.LabelTable());
  EXPECT_EQ(a.CounterTable(), b.CounterTable());
  EXPECT_EQ(a.CategoryCount(), b.CategoryCount());
  EXPECT_EQ(a.CategorySlots(), b.CategorySlots());
  EXPECT_EQ(a.FreeSlotTotal(), b.FreeSlotTotal());
  EXPECT_EQ(a.TapesInUse(), b.TapesInUse());
  EXPECT_EQ(a.TapeCapacity(), b.TapeCapacity());
  EXPECT_EQ(a.EmptyTapeText(), b.EmptyTapeText());
  EXPECT_EQ(a.CurrentDate(), b.CurrentDate());
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace datatest
