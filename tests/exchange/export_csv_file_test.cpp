// REELKP --export-csv FILE: the file written whole through the file calls, and
// a failure of any of them reported with its cause, the exit status 1 and no
// descriptor left open.
#include "exchange/export_csv_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "exchange/csv_export.h"
#include "session/load_catalogue.h"
#include "session/new_catalogue_files.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tools/demo_catalogue.h"

namespace {

using Faulty = rktest::FaultyFileOps;

// Each test gets a new temporary folder holding the saved demo catalogue. The expected text comes
// from ExportCsv on the same catalogue held in memory, so a match covers loading, exporting and
// writing together.
class ExportCsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty result means the save succeeded. A failure here is fatal, so the test body does not
    // run on a folder without a catalogue.
    ASSERT_EQ(session::SaveNewCatalogue(folder.path(), tools::DemoCatalogue("07/04/86")), "");
    std::ostringstream csv;
    exchange::ExportCsv(tools::DemoCatalogue("07/04/86"), csv);
    expected = csv.str();
  }

  int Export(Faulty& files) { return exchange::ExportCsvFile(folder.path(), target(), out, err, files); }
  std::string target() const { return (folder / "shows.csv").string(); }

  rktest::TempFolder folder;
  std::string expected;
  std::ostringstream out, err;
};

TEST_F(ExportCsvFile, WritesTheWholeExportEvenInShortWrites) {
  Faulty files;
  files.ShortWrites(100);
  ASSERT_EQ(Export(files), 0) << err.str();
  EXPECT_EQ(rktest::ReadFile(folder / "shows.csv"), expected);
  // More than one write call shows that the short writes did take place and that the rest was sent
  // on.
  EXPECT_GT(files.Calls(Faulty::kWrite), 1);
  EXPECT_EQ(files.OpenDescriptors(), 0);
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(ExportCsvFile, AFailedCallIsReportedWithItsCause) {
  struct Case {
    Faulty::Call call;
    int error;
    const char* cause;
  } cases[] = {
      {Faulty::kOpen, EACCES, "Permission denied"},
      {Faulty::kWrite, ENOSPC, "No space left on device"},
      {Faulty::kClose, EIO, "Input/output error"},
  };
  for (const Case& c : cases) {
    Faulty files;
    files.FailAt(c.call, 1, c.error);
    // The stream is shared by the cases; without clearing it, the exact comparison would also see
    // the previous message.
    err.str("");
    EXPECT_EQ(Export(files), 1) << c.cause;
    EXPECT_EQ(err.str(), "REELKP: cannot write " + target() + ": " + c.cause + "\n");
    EXPECT_EQ(files.OpenDescriptors(), 0) << c.cause;
  }
}

}  // namespace
