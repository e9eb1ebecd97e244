// Where the main menu keeps its data, what it hands to REELKP, and where it
// finds the other programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/system/program_start.h"
#include "suite/data_folder.h"
#include "suite/hand_over.h"
#include "suite/programs.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FromTheSettingThenTheDesktopDataFolderThenHome) {
  struct Case {
    const char* data_dir;
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/srv/tapes", "/x/data", "/home/ann", "/srv/tapes"},
      {"tapes/../mine", nullptr, "/home/ann", "/work/mine"},  // relative: in the current folder
      {"", "/x/data", "/home/ann", "/x/data/reelkeeper"},
      {nullptr, "/x/data", "/home/ann", "/x/data/reelkeeper"},
      {nullptr, "relative/data", "/home/ann", "/home/ann/.local/share/reelkeeper"},  // ignored
      {nullptr, "", "/home/ann", "/home/ann/.local/share/reelkeeper"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suite::DataFolder(std::nullopt, c.data_dir, c.xdg, c.home, "/work").string(), c.folder)
        << (c.data_dir ? c.data_dir : "-") << " " << (c.xdg ? c.xdg : "-");
  }
}

// The permission bits of a path, including set-id and sticky. If stat fails, the failure is
// recorded and the zeroed struct gives 0.
mode_t Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(DataFolder, IsMadeForTheOwnerAloneAndAnExistingOneIsLeftAsItIs) {
  rktest::TempFolder temp;
  // Whatever the umask: a permissive one, and one that takes the owner's own
  // write and search away.
  for (mode_t mask : {mode_t{0}, mode_t{0277}}) {
    const fs::path home = temp / ("home" + std::to_string(mask));
    mode_t old_mask = ::umask(mask);
    fs::path folder = home / ".local/share/reelkeeper";
    EXPECT_EQ(suite::MakeDataFolder(folder), "") << mask;
    ::umask(old_mask);
    for (const fs::path& made : {home, home / ".local", home / ".local/share", folder}) {
      EXPECT_EQ(Mode(made), 0700u) << made;
    }
  }
  fs::create_directory(temp / "shared");
  fs::permissions(temp / "shared", fs::perms(0755));
  EXPECT_EQ(suite::MakeDataFolder(temp / "shared"), "");
  EXPECT_EQ(Mode(temp / "shared"), 0755u) << "an existing folder keeps its mode";

  rktest::WriteFile(temp / "a file", "x");
  EXPECT_NE(suite::MakeDataFolder(temp / "a file"), "");
  EXPECT_NE(suite::MakeDataFolder(temp / "a file" / "below"), "");
  EXPECT_NE(suite::MakeDataFolder(""), "");

  // RK_DATA_DIR names the folder: the refusal shows its escapes in caret form.
  rktest::WriteFile(temp / "\x1b[2J", "x");
  std::string refusal = suite::MakeDataFolder(temp / "\x1b[2J");
  EXPECT_NE(refusal.find("/^[[2J is not a folder"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find('\x1b'), std::string::npos) << refusal;
}

// Every call goes through FileOps: a folder that cannot be made, or looked
// at, is said with the reason.
TEST(DataFolder, AFailingDiskIsSaidWithItsReason) {
  using Call = rktest::FaultyFileOps::Call;
  struct Case {
    Call call;
    int nth, error;
    std::string says;  // after the folder's name
  } cases[] = {
      {Call::kMkdir, 1, ENOSPC, "cannot make the data folder %/home: No space left on device"},
      {Call::kMkdir, 2, EACCES, "cannot make the data folder %/home/data: Permission denied"},
      {Call::kAccess, 1, EACCES, "the data folder %/home/data cannot be used: Permission denied"},
  };
  for (const Case& c : cases) {
    rktest::TempFolder temp;
    rktest::FaultyFileOps files;
    files.FailAt(c.call, c.nth, c.error);
    std::string says = c.says;
    says.replace(says.find('%'), 1, temp.path().string());
    EXPECT_EQ(suite::MakeDataFolder(temp / "home/data", files), says);
    EXPECT_EQ(files.OpenDescriptors(), 0);
  }
  rktest::TempFolder temp;
  rktest::FaultyFileOps files;
  EXPECT_EQ(suite::MakeDataFolder(temp / "home/data", files), "");
  EXPECT_EQ(files.Calls(Call::kMkdir), 2);
  EXPECT_EQ(files.Calls(Call::kFchmod), 2);
}

// The first line must be exactly COLOR, whatever its line ending. Case, a leading blank or an
// extra letter make it 0, and so does COLOR on the second line.
TEST(HandOver, ColourSchemeIsOneOnlyForCOLOR) {
  struct Case {
    const char* text;
    int scheme;
  } cases[] = {{"COLOR\r\n", 1}, {"COLOR", 1},      {"COLOR\n", 1},    {"MONO\r\n", 0},         {"", 0},
               {"color\r\n", 0}, {"COLORS\r\n", 0}, {" COLOR\r\n", 0}, {"MONO\r\nCOLOR\r\n", 0}};
  for (const auto& c : cases) EXPECT_EQ(suite::ColourSchemeOfText(c.text), c.scheme) << c.text;

  rktest::TempFolder temp;
  EXPECT_EQ(suite::ColourSchemeIn(temp.path()), 0) << "no file";
  // DisplayWord tells a missing file from one that says MONO, where the scheme is 0 for both.
  EXPECT_EQ(suite::DisplayWord(temp.path()), std::nullopt);
  rktest::WriteFile(temp / "rkcon.vid", "COLOR\r\n");  // the name in any case
  EXPECT_EQ(suite::ColourSchemeIn(temp.path()), 1);
  EXPECT_EQ(suite::DisplayWord(temp.path()), "COLOR");
}

TEST(HandOver, APrinterIsKnownFromTheSettingOrTheDefaultQueue) {
  using suite::ChoosePrinter;
  int asked = 0;
  auto lpstat = [&asked](std::optional<std::string> output) {
    return [&asked, output]() {
      ++asked;
      return output;
    };
  };
  suite::PrinterChoice set = ChoosePrinter("out.txt", nullptr, nullptr, lpstat("system default destination: hp\n"));
  EXPECT_EQ(set.PrinterPresent, 1);
  EXPECT_EQ(set.rk_printer, std::nullopt) << "RK_PRINTER stays as it is";
  EXPECT_EQ(asked, 0) << "lpstat is not asked when the setting says";

  for (auto [printer, lpdest] : {std::pair<const char*, const char*>{"hp", nullptr}, {nullptr, "hp"}}) {
    suite::PrinterChoice named = ChoosePrinter(nullptr, printer, lpdest, lpstat(std::nullopt));
    EXPECT_EQ(named.PrinterPresent, 1);
    EXPECT_EQ(named.rk_printer, "|lp");
  }
  EXPECT_EQ(asked, 0);

  // Without a queue the printouts go to REELKP's own file: printing is
  // offered all the same.
  struct Case {
    std::optional<std::string> output;
    bool queue;
  } cases[] = {{"system default destination: office\n", true},
               {"no system default destination\n", false},
               {"system default destination: \n", false},
               {"system default destination: \r\n", false},  // a lone CR names no queue
               {"system default destination:\t\r\n", false},
               {"", false},
               {std::nullopt, false}};  // no lpstat, or it failed
  for (const auto& c : cases) {
    suite::PrinterChoice choice = ChoosePrinter("", "", nullptr, lpstat(c.output));
    EXPECT_EQ(choice.PrinterPresent, 1) << c.output.value_or("(none)");
    EXPECT_EQ(choice.rk_printer.has_value(), c.queue);
    EXPECT_EQ(choice.description, c.queue ? "the default print queue (lp)" : "the file LPT1.TXT in the data folder");
  }
  EXPECT_EQ(asked, static_cast<int>(std::size(cases)));
}

fs::path Program(const fs::path& file) {
  fs::create_directories(file.parent_path());
  rktest::WriteFile(file, "#!/bin/sh\n");
  // Replaces the mode, giving the owner the right to run the file. The content does not matter,
  // since nothing here starts it.
  fs::permissions(file, fs::perms::owner_all);
  return file;
}

TEST(FindPrograms, BesideTheMenuInTheBuildFolderOrInTheInstalledFolders) {
  rktest::TempFolder temp;
  fs::path build = temp / "build";
  Program(build / "REELKP");
  Program(build / "logo");
  Program(build / "reelkeeper-install");
  Program(build / "install");  // the build folder's copy: the build name is taken
  // Installed programs beside the build folder are not the build's.
  Program(temp / "libexec/reelkeeper/logo");
  Program(temp / "libexec/reelkeeper/install");
  suite::ProgramPaths built = suite::FindPrograms(build, build / "../libexec/reelkeeper", nullptr, false);
  EXPECT_EQ(built.reelkp, build / "REELKP");
  EXPECT_EQ(built.logo, build / "logo");
  EXPECT_EQ(built.install, build / "reelkeeper-install");

  // Installed in /usr: beside the menu in bin stands the system's install.
  fs::path bin = temp / "usr/bin";
  Program(bin / "REELKP");
  Program(bin / "install");
  Program(bin / "logo");
  suite::ProgramPaths bare = suite::FindPrograms(bin, bin / "../libexec/reelkeeper", nullptr, true);
  EXPECT_EQ(bare.install, fs::path()) << "the system's install is never taken";
  EXPECT_EQ(bare.logo, fs::path()) << "the installed menu takes only the installed programs";
  Program(temp / "usr/libexec/reelkeeper/install");
  Program(temp / "usr/libexec/reelkeeper/logo");
  suite::ProgramPaths installed = suite::FindPrograms(bin, bin / "../libexec/reelkeeper", nullptr, true);
  EXPECT_EQ(installed.reelkp, bin / "REELKP");
  EXPECT_EQ(installed.logo, temp / "usr/libexec/reelkeeper/logo");
  EXPECT_EQ(installed.install, temp / "usr/libexec/reelkeeper/install");

  std::string path = (temp / "elsewhere").string();
  Program(temp / "elsewhere/REELKP");
  EXPECT_EQ(suite::FindPrograms(temp / "none", temp / "none", path.c_str(), true).reelkp, temp / "elsewhere/REELKP");
}

// A program that another user may change is never started: not from a folder
// that others may write (a build folder in a folder open to all, say), nor
// when the program itself may be written by others.
TEST(FindPrograms, WhatAnotherUserMayChangeIsPassedOver) {
  rktest::TempFolder temp;
  fs::path build = temp / "build";
  for (const char* name : {"REELKP", "logo", "reelkeeper-install"}) Program(build / name);
  fs::permissions(temp.path(), fs::perms(0777));
  suite::ProgramPaths open_above = suite::FindPrograms(build, temp / "none", nullptr, false);
  EXPECT_EQ(open_above.logo, fs::path());
  EXPECT_EQ(open_above.reelkp, fs::path());
  ASSERT_FALSE(open_above.passed_over.empty());
  EXPECT_EQ(open_above.passed_over.front(), fs::canonical(temp.path()));
  // A sticky folder above guards the folders in it; the programs' own folder may not be open.
  fs::permissions(temp.path(), fs::perms(01777));
  EXPECT_EQ(suite::FindPrograms(build, temp / "none", nullptr, false).logo, build / "logo");
  fs::permissions(build, fs::perms(01777));
  EXPECT_EQ(suite::FindPrograms(build, temp / "none", nullptr, false).logo, fs::path());
  fs::permissions(build, fs::perms(0755));
  fs::permissions(build / "logo", fs::perms(0777));
  EXPECT_EQ(suite::FindPrograms(build, temp / "none", nullptr, false).logo, fs::path());
  EXPECT_EQ(suite::FindPrograms(build, temp / "none", nullptr, false).install, build / "reelkeeper-install");
  // Nor is a program found on PATH in such a folder.
  std::string path = build.string();
  EXPECT_EQ(platform::FindOnPath("logo", path.c_str()), std::nullopt);
}

}  // namespace
