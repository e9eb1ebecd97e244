// Where the title program looks for drive A when RK_DRIVE_A is unset.
#include "logo/settings.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

TEST(DefaultDriveA, InstalledProgramUsesTheSharedPictureFolder) {
  rktest::TempFolder prefix;
  fs::create_directories(prefix / "libexec/reelkeeper");
  fs::create_directories(prefix / "share/reelkeeper");
  EXPECT_EQ(logo::DefaultDriveA(prefix / "libexec/reelkeeper/logo"), prefix / "share/reelkeeper");
}

TEST(DefaultDriveA, BuildFolderUsesThePicturesBesideTheProgram) {
  rktest::TempFolder build;
  fs::create_directories(build / "drive-a");
  EXPECT_EQ(logo::DefaultDriveA(build / "logo"), build / "drive-a");
  // Even when the build folder happens to lie where an installed one would.
  fs::create_directories(build / "libexec/reelkeeper/drive-a");
  fs::create_directories(build / "share/reelkeeper");
  EXPECT_EQ(logo::DefaultDriveA(build / "libexec/reelkeeper/logo"), build / "libexec/reelkeeper/drive-a");
}

TEST(DefaultDriveA, WithNoPicturesAnywhereNamesTheInstalledFolder) {
  // So that the complaint about missing pictures points where an installed
  // program expects them.
  rktest::TempFolder prefix;
  EXPECT_EQ(logo::DefaultDriveA(prefix / "libexec/reelkeeper/logo"), prefix / "share/reelkeeper");
}

}  // namespace
