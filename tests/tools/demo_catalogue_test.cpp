// The demo catalogue: sound, and as varied as a demonstration needs.
#include "tools/demo_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/catalogue_reader.h"
#include "core/counter_table.h"
#include "core/data_files.h"
#include "session/load_catalogue.h"
#include "tests/support/rig.h"

namespace {

// The number of separate free stretches on a tape.
int FreeRuns(const std::string& record, int capacity) {
  int runs = 0;
  // A stretch is counted at its first '-', the one whose left neighbour is not '-', so "X--X-"
  // gives 2. Slot s sits at index s, and Slot 1 is compared with the character at index 0.
  for (int s = 1; s <= capacity; ++s)
    runs += record[static_cast<std::size_t>(s)] == '-' && record[static_cast<std::size_t>(s - 1)] != '-';
  return runs;
}

TEST(DemoCatalogue, IsSoundAndVaried) {
  core::Catalogue cat = tools::DemoCatalogue("03/14/87");
  core::Catalogue back;
  // Reading back the written text makes the checks below test what the files would hold, not the
  // catalogue in memory.
  core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back);
  ASSERT_TRUE(report.ok()) << report.Text();
  EXPECT_EQ(back.TapesInUse(), 12);
  EXPECT_EQ(back.TapeCapacity(), 74);
  EXPECT_EQ(back.CurrentDate(), "03/14/87");
  int shows = 0;
  for (int c = 1; c <= 4; ++c) {
    EXPECT_GE(back.CategoryCount(c), 4) << "category " << c;
    shows += back.CategoryCount(c);
  }
  EXPECT_GE(shows, 24);
  int full = 0, empty = 0, gapped = 0;
  for (int t = 1; t <= 12; ++t) {
    const std::string& record = back.TapeTable()[static_cast<std::size_t>(t)];
    // With 74 Slots at indexes 1 to 74, the text from index 76 on is "00" for a full tape. Tape 2
    // is one: 23 + 21 + 24 + 6 = 74.
    full += record.substr(76) == "00";
    empty += back.IsEmptyTape(t);
    gapped += FreeRuns(record, 74) >= 2;
  }
  EXPECT_GE(full, 1);
  EXPECT_GE(empty, 1);
  EXPECT_GE(gapped, 3);
  std::set<std::string> titles;
  for (const core::ShowRecord& record : back.ShowTable()) {
    if (!record.IsVacant()) titles.insert(record.Title());
  }
  // The set drops repeats, so a shared title would make it smaller than the sum of the category
  // counts.
  EXPECT_EQ(titles.size(), static_cast<std::size_t>(shows));  // every title its own
  EXPECT_TRUE(back.ShowTable()[5].IsVacant());                // a record left vacant between shows
  for (int k = 1; k <= 74; ++k) {
    // Counter positions start at 1 and the curve's elements at 0, hence k - 1.
    EXPECT_EQ(back.CounterTable(k), core::CounterCurve[static_cast<std::size_t>(k - 1)]);
  }
}

TEST(FullCatalogue, HoldsAsMuchAsTheProgramAllows) {
  core::Catalogue cat = tools::FullCatalogue("03/14/87");
  core::Catalogue back;
  core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back);
  ASSERT_TRUE(report.ok()) << report.Text();
  EXPECT_EQ(back.TapesInUse(), 90);
  EXPECT_EQ(back.TapeCapacity(), 99);
  int shows = 0;
  for (int c = 1; c <= 4; ++c) {
    EXPECT_GE(back.CategoryCount(c), 40) << "category " << c;
    shows += back.CategoryCount(c);
  }
  EXPECT_EQ(shows, core::MaxShows);
  // The table is indexed by MaxShows itself, so it must have a record beyond those the shows fill.
  EXPECT_TRUE(back.ShowTable()[core::MaxShows].IsVacant());
  int empty = 0, gapped = 0;
  for (int t = 1; t <= 90; ++t) {
    empty += back.IsEmptyTape(t);
    // An empty tape is a single stretch, so only the 75 tapes with shows can count here.
    gapped += FreeRuns(back.TapeTable()[static_cast<std::size_t>(t)], 99) >= 3;
  }
  // 300 shows at four a tape fill tapes 1 to 75 of 90.
  EXPECT_EQ(empty, 15);
  EXPECT_GE(gapped, 60);
}

TEST(MakeDemo, WritesACatalogueThatLoadsAndNeverOverwritesOne) {
  rktest::TempFolder folder;
  std::string command = std::string(RK_BINARY_DIR) + "/rk-make-demo '" + folder.path().string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  core::Catalogue cat;
  core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat);
  ASSERT_TRUE(report.ok()) << report.Text();
  std::string before = rktest::ReadFile(folder / "VAR.DAT");
  // The second run finds the first run's catalogue in the folder and must exit with an error.
  EXPECT_NE(std::system(command.c_str()), 0);
  // The exit status alone would not show a file changed before the failure.
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), before);
}

}  // namespace
