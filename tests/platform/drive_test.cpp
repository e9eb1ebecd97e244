// DOS names on the drive's folders: any case matches, the exact spelling
// first; the data files' names in every spelling.
#include <gtest/gtest.h>

#include "platform/system/devices.h"
#include "platform/system/dos_names.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

// The cases with twins need a file system that keeps var.dat and VAR.DAT apart.
TEST(Drive, NamesMatchInAnyCaseTheExactSpellingFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    // The list is never empty: when no entry matches, it holds the name as asked for, which is
    // where a new file would go. That is why front() can be used below.
    std::vector<std::string> matches;  // in the order Matches gives them
  } cases[] = {
      {"the exact name", {"VAR.DAT", "COUNTERS.DAT"}, {"VAR.DAT"}},
      {"another spelling alone", {"var.dat"}, {"var.dat"}},
      {"a lower-case twin beside the exact name", {"var.dat", "VAR.DAT"}, {"VAR.DAT", "var.dat"}},
      {"two twins, none exact", {"var.dat", "Var.Dat"}, {"Var.Dat", "var.dat"}},
      {"nothing of that name", {"VAR.DA", "VAR.DAT.tmp"}, {"VAR.DAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder;
    for (const auto& entry : c.entries) rktest::WriteFile(folder / entry, entry);
    platform::Drive drive(folder.path(), folder / "A");
    std::vector<std::string> got;
    for (const auto& path : drive.Matches("VAR.DAT")) {
      EXPECT_EQ(path.parent_path(), folder.path());
      got.push_back(path.filename().string());
    }
    // After the exact name the order is by byte value, not by creation: Var.Dat comes before
    // var.dat although it was written second.
    EXPECT_EQ(got, c.matches);
    // Resolve picks the first match.
    EXPECT_EQ(drive.Resolve("VAR.DAT"), folder / c.matches.front());
  }
}

TEST(Drive, ADriveLetterAPicksDriveA) {
  rktest::TempFolder folder;
  fs::create_directories(folder / "A");
  rktest::WriteFile(folder / "A" / "DATA1.PIC", "p");
  platform::Drive drive(folder.path(), folder / "A");
  EXPECT_EQ(drive.Resolve("a:data1.pic"), folder / "A" / "DATA1.PIC");
  // Without the letter, drive A is not searched: the name is not found in the main folder and
  // comes back as it was typed, in lower case.
  EXPECT_EQ(drive.Resolve("data1.pic"), folder / "data1.pic");
}

// Only the last part of the path counts, so a folder before the name does no harm, while a path
// ending in a slash has no file name and gives null.
TEST(DosNames, EverySpellingOfADataFileIsKnown) {
  struct Case {
    const char* path;
    const char* data_file;
  } cases[] = {
      {"VAR.DAT", "VAR.DAT"},           {"/some/where/var.dat", "VAR.DAT"},
      {"counters.Dat", "COUNTERS.DAT"}, {"RkCon.Vid", "RKCON.VID"},
      {"VAR.DAT.csv", nullptr},         {"VAR.DAT/", nullptr},
      {"shows.csv", nullptr},           {"VARDAT", nullptr},
  };
  for (const Case& c : cases) {
    const char* got = platform::DataFileNamed(c.path);
    // A null pointer may not be made into a std::string, so both sides turn it into "none" first.
    EXPECT_EQ(got ? std::string(got) : "none", c.data_file ? std::string(c.data_file) : "none") << c.path;
  }
}

}  // namespace
