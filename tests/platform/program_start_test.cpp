// Which program a DOS program name starts.
#include "platform/system/program_start.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using platform::ProgramCommand;
using Command = std::optional<std::vector<std::string>>;

fs::path Program(const fs::path& file, bool executable = true) {
  fs::create_directories(file.parent_path());
  rktest::WriteFile(file, "#!/bin/sh\n");
  fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  return file;
}

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override { fs::current_path(old_); }
  rktest::TempFolder folder_;
  fs::path old_;
};

TEST_F(ProgramStart, MainMenuSettingNamesTheCommand) {
  fs::path menu = Program(folder_ / "bin" / "menu");
  std::string path = (folder_ / "bin").string();
  for (const char* name : {"RK", "A:RK", "a:rk", "rk"}) {
    EXPECT_EQ(ProgramCommand(name, menu.c_str(), "/usr/bin"), (Command{{menu.string()}})) << name;
  }
  EXPECT_EQ(ProgramCommand("RK", "menu  --colour 1", path.c_str()),
            (Command{{menu.string(), "--colour", "1"}}));
  EXPECT_EQ(ProgramCommand("RK", "no-such-menu", path.c_str()), std::nullopt);
}

TEST_F(ProgramStart, RkIsLookedForOnPathButNeverInTheCurrentFolder) {
  Program(folder_ / "RK");  // in the current folder: never started
  fs::path on_path = Program(folder_ / "second" / "RK");
  Program(folder_ / "first" / "RK", false);  // not executable: passed over
  std::string path = ":.:first:" + (folder_ / "first").string() + ":" + (folder_ / "second").string();
  EXPECT_EQ(ProgramCommand("A:RK", nullptr, path.c_str()), (Command{{on_path.string()}}));
  EXPECT_EQ(ProgramCommand("RK", "", path.c_str()), (Command{{on_path.string()}}));
  EXPECT_EQ(ProgramCommand("RK", nullptr, ":.:first"), std::nullopt);
  EXPECT_EQ(ProgramCommand("RK", nullptr, nullptr), std::nullopt);
}

TEST_F(ProgramStart, SmallLettersOnPathServeToo) {
  fs::path lower = Program(folder_ / "bin" / "rk");
  EXPECT_EQ(ProgramCommand("A:RK", nullptr, (folder_ / "bin").c_str()), (Command{{lower.string()}}));
}

}  // namespace
