// Which program a DOS program name starts, and the programs started by path.
#include "platform/system/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/system/program_run.h"
#include "tests/support/child.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using platform::ProgramCommand;
using platform::ProgramPlaces;
using Words = std::vector<std::string>;

// Makes the missing parent folders too, and returns the path so that a test can compare it with
// the command chosen. With executable false the file gets read and write permission only, which
// makes it a candidate that a search has to pass over.
fs::path Program(const fs::path& file, bool executable = true, const std::string& text = "#!/bin/sh\n") {
  fs::create_directories(file.parent_path());
  rktest::WriteFile(file, text);
  fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  return file;
}

// Runs each test with a temporary folder as the current folder, so that a lookup which wrongly
// tried relative names would find the programs planted there.
class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  // Goes back before folder_ is destroyed with the fixture, so that the process is not left in a
  // folder that has been removed.
  void TearDown() override { fs::current_path(old_); }

  // The command RK starts with this setting and PATH, nothing else known.
  Words Rk(const char* main_menu, const std::string& path) {
    // ProgramPlaces takes a plain pointer for the path, so the text is kept in a member that
    // outlives the call.
    path_ = path;
    ProgramPlaces places;
    places.main_menu = main_menu;
    places.path = path_.c_str();
    // Drops the problem text: an empty result says that no command was chosen, not why. Tests that
    // care about the reason call ProgramCommand themselves.
    return ProgramCommand("RK", places).command;
  }

  rktest::TempFolder folder_;
  fs::path old_;
  std::string path_;
};

// Quoted and bare pieces that touch make one word, and an empty pair of quotes is still a word.
// Within double quotes a backslash escapes a quote or another backslash but stays in front of an
// n; within single quotes it is an ordinary character.
TEST(SplitCommand, SplitsAsAShellWouldWithoutRunningOne) {
  struct Case {
    const char* text;
    Words words;
  } cases[] = {
      {"menu", {"menu"}},
      {"  menu  --colour\t1 ", {"menu", "--colour", "1"}},
      {"\"/opt/my menu/rk\" --x", {"/opt/my menu/rk", "--x"}},
      {"'/opt/my menu/rk' 'a \"b\"'", {"/opt/my menu/rk", "a \"b\""}},
      {"/opt/my\\ menu/rk", {"/opt/my menu/rk"}},
      {"pre\"fix one\"'two'", {"prefix onetwo"}},
      {"\"a \\\"quoted\\\" \\\\ \\n\"", {"a \"quoted\" \\ \\n"}},
      {"'single \\ keeps'", {"single \\ keeps"}},
      {"\"\" ''", {"", ""}},
      {"", {}},
      {"$HOME ~ *", {"$HOME", "~", "*"}},  // no expansion of any kind
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommand(c.text), c.words) << c.text;
  // Unfinished text gives nullopt, unlike empty text, which gives an empty list. In the last case
  // the second quote is escaped, so the first is never closed; in the third the backslash has
  // nothing after it to escape.
  for (const char* open : {"\"open", "'open", "ends in \\", "a \"b\\\""}) {
    EXPECT_EQ(platform::SplitCommand(open), std::nullopt) << open;
  }
}

TEST_F(ProgramStart, MainMenuSettingNamesTheCommand) {
  fs::path menu = Program(folder_ / "bin" / "menu");
  std::string bin = (folder_ / "bin").string();
  // The drive prefix and the case of the letters make no difference to which setting is used.
  for (const char* name : {"RK", "A:RK", "a:rk", "rk"}) {
    ProgramPlaces places;
    places.main_menu = menu.c_str();
    places.path = "/usr/bin";
    EXPECT_EQ(ProgramCommand(name, places).command, Words{menu.string()}) << name;
  }
  // The bare name is looked up on the path and replaced by its full path, while the arguments pass
  // through as they are; the double blank adds no empty word.
  EXPECT_EQ(Rk("menu  --colour 1", bin), (Words{menu.string(), "--colour", "1"}));
  EXPECT_EQ(Rk("no-such-menu", bin), Words{});
}

TEST_F(ProgramStart, AMainMenuWhosePathHoldsABlankIsQuoted) {
  fs::path menu = Program(folder_ / "my programs" / "the menu");
  // Two kinds of quote in one setting: the double ones keep the program's path whole, the single
  // ones keep an argument with a blank as one word.
  std::string quoted = "\"" + menu.string() + "\" --from 'REELKP 1'";
  EXPECT_EQ(Rk(quoted.c_str(), "/usr/bin"), (Words{menu.string(), "--from", "REELKP 1"}));
  std::string escaped = (folder_ / "my\\ programs" / "the\\ menu").string();
  EXPECT_EQ(Rk(escaped.c_str(), "/usr/bin"), Words{menu.string()});

  ProgramPlaces places;
  // The opening quote has no partner. The setting must be reported as faulty and not cut at its
  // first blank, which would name a different program.
  std::string open = "\"" + menu.string();
  places.main_menu = open.c_str();
  platform::ProgramChoice choice = ProgramCommand("RK", places);
  EXPECT_TRUE(choice.command.empty());
  EXPECT_NE(choice.problem.find("quote"), std::string::npos) << choice.problem;
}

// The problem with a main-menu setting is printed on the error output: the
// setting in it is shown as outside text, its escapes in caret form.
TEST_F(ProgramStart, AMainMenuSettingInAProblemIsShownSafely) {
  // In the first case the whole setting is quoted back, since it could not be split. In the second
  // it splits into two words and the message names just the first, so the 7Fh in the argument does
  // not appear.
  struct Case {
    const char* setting;
    std::string problem;
  } cases[] = {
      {"\x1b[2J\"open", "RK_MAIN_MENU has a quote left open: \"^[[2J\"open\""},
      {"\x1b[2Jmenu \x7f", "the main-menu program \"^[[2Jmenu\" (RK_MAIN_MENU) was not found"},
  };
  for (const Case& c : cases) {
    ProgramPlaces places;
    places.main_menu = c.setting;
    places.path = "/usr/bin";
    EXPECT_EQ(ProgramCommand("RK", places).problem, c.problem) << c.setting;
  }
}

TEST_F(ProgramStart, TheDefaultMainMenuIsReelkeeperBesideTheProgramThenOnPath) {
  fs::path beside = Program(folder_ / "build" / "reelkeeper");
  fs::path on_path = Program(folder_ / "bin" / "reelkeeper");
  Program(folder_ / "bin" / "RK");  // a program named RK is no longer looked for
  ProgramPlaces places;
  std::string path = (folder_ / "bin").string();
  places.path = path.c_str();
  // The folders are tried in order: the first holds nothing, so the second supplies the program,
  // ahead of the one on PATH.
  places.own_folders = {folder_ / "empty", folder_ / "build"};
  EXPECT_EQ(ProgramCommand("A:RK", places).command, Words{beside.string()});
  places.main_menu = "";  // empty counts as unset
  EXPECT_EQ(ProgramCommand("RK", places).command, Words{beside.string()});
  // With nothing beside the program, the search falls through to PATH. The RK file in that same
  // folder must not be taken instead.
  places.own_folders = {folder_ / "empty"};
  EXPECT_EQ(ProgramCommand("rk", places).command, Words{on_path.string()});

  // Neither place has the program now, so the choice must carry a problem that names what was
  // looked for.
  places.path = "/nonexistent";
  platform::ProgramChoice none = ProgramCommand("RK", places);
  EXPECT_TRUE(none.command.empty());
  EXPECT_NE(none.problem.find("reelkeeper"), std::string::npos) << none.problem;
}

TEST_F(ProgramStart, NoneEndsQuietlyAndNoProgramStartsItself) {
  fs::path self = Program(folder_ / "bin" / "REELKP");
  // A second spelling of the same program, so that both settings below lead to the file in
  // places.self, one directly and one through a link.
  fs::create_symlink(self, folder_ / "bin" / "reelkp");
  ProgramPlaces places;
  std::string path = (folder_ / "bin").string();
  places.path = path.c_str();
  places.self = self;
  for (const char* setting : {"none", "  none "}) {
    places.main_menu = setting;
    platform::ProgramChoice choice = ProgramCommand("RK", places);
    // Both parts empty is how a wish for no main menu differs from a failure, which leaves a
    // problem text to print.
    EXPECT_TRUE(choice.command.empty() && choice.problem.empty()) << setting << ": " << choice.problem;
  }
  // "REELKP 1 1" as the main menu would start the catalogue again on leaving it.
  for (const char* setting : {"REELKP 1 1", "reelkp"}) {
    places.main_menu = setting;
    platform::ProgramChoice choice = ProgramCommand("RK", places);
    EXPECT_TRUE(choice.command.empty()) << setting;
    EXPECT_NE(choice.problem.find("this program itself"), std::string::npos) << choice.problem;
  }
  // Back to the default lookup, with the program's own folder and PATH both set to bin. The
  // reelkeeper there is a link to self, so comparing names would miss it; what the link leads to
  // has to be compared.
  places.main_menu = nullptr;
  places.own_folders = {folder_ / "bin"};
  fs::remove(folder_ / "bin" / "reelkp");
  fs::create_symlink(self, folder_ / "bin" / "reelkeeper");
  EXPECT_TRUE(ProgramCommand("RK", places).command.empty()) << "a reelkeeper that is this program";
}

TEST_F(ProgramStart, PathIsSearchedButNeverTheCurrentFolder) {
  Program(folder_ / "menu");  // in the current folder: never started
  fs::path on_path = Program(folder_ / "second" / "menu");
  Program(folder_ / "first" / "menu", false);  // not executable: passed over
  // An empty entry, a dot and a relative folder come first, and all three are to be skipped. The
  // absolute "first" is searched, but its file cannot be executed, so the search goes on to
  // "second".
  std::string path = ":.:first:" + (folder_ / "first").string() + ":" + (folder_ / "second").string();
  EXPECT_EQ(Rk("menu", path), Words{on_path.string()});
  // The executable menu in the current folder is reachable through the empty entry and the dot,
  // and still nothing may be chosen.
  EXPECT_EQ(Rk("menu", ":.:first"), Words{});
  Program(folder_ / "third" / "rk-other");
  ProgramPlaces places;
  std::string third = (folder_ / "third").string();
  places.path = third.c_str();
  // A name other than RK is looked up on PATH without its drive and, here, in lower case:
  // A:RK-OTHER finds rk-other.
  EXPECT_EQ(ProgramCommand("A:RK-OTHER", places).command, Words{(folder_ / "third" / "rk-other").string()});
}

TEST_F(ProgramStart, AChildRunsInItsFolderAndItsStatusComesBack) {
  // The script records the folder it runs in and ends with its first argument as status, so one
  // run checks the folder, the passing of arguments and the status.
  fs::path script = Program(folder_ / "child", true, "#!/bin/sh\npwd > where\nexit \"$1\"\n");
  fs::create_directories(folder_ / "data folder");
  for (const char* status : {"0", "3"}) {
    platform::ChildEnd end = platform::RunProgram({script.string(), status}, folder_ / "data folder");
    EXPECT_EQ(end.status, std::stoi(status));
    EXPECT_EQ(end.problem, "");
  }
  EXPECT_EQ(rktest::ReadFile(folder_ / "data folder" / "where"), (folder_ / "data folder").string() + "\n");

  fs::path killed = Program(folder_ / "killed", true, "#!/bin/sh\nkill -TERM $$\n");
  // A death by signal is reported the way a shell does it, as 128 plus the signal number: 128 + 15
  // = 143 for SIGTERM.
  EXPECT_EQ(platform::RunProgram({killed.string()}, folder_.path()).status, 128 + SIGTERM);

  // A program that could not be started gives -1, which no exit status from 0 to 255 can be
  // mistaken for, together with a problem text. A missing working folder counts as the same kind
  // of failure.
  platform::ChildEnd missing = platform::RunProgram({(folder_ / "no-such").string()}, folder_.path());
  EXPECT_EQ(missing.status, -1);
  EXPECT_NE(missing.problem, "");
  platform::ChildEnd no_folder = platform::RunProgram({script.string(), "0"}, folder_ / "no-such-folder");
  EXPECT_EQ(no_folder.status, -1);
  EXPECT_NE(no_folder.problem, "");
}

TEST_F(ProgramStart, AProgramStartedApartRunsOnInASessionOfItsOwnWithoutItsOutput) {
  // It writes its session and whether its output is a terminal, then waits
  // to be ended: StartApart must come back without waiting for it.
  fs::path script = Program(folder_ / "apart", true,
                            "#!/bin/sh\nreadlink /proc/$$/fd/2 > out\nps -o sid= -p $$ > sid.tmp\n"
                            "mv sid.tmp sid\nexec sleep 60\n");
  fs::create_directories(folder_ / "page folder");
  // The script sleeps for 60 seconds, so a StartApart that waited for it would overrun the 30
  // seconds allowed here, while a slow machine still has room.
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::StartApart({script.string()}, folder_ / "page folder"), "");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
  const fs::path sid = folder_ / "page folder" / "sid";
  // Up to 600 looks 50 ms apart, about 30 seconds. The script writes sid.tmp and renames it, so
  // once sid exists its number is complete, and out was written before it.
  for (int i = 0; i < 600 && !fs::exists(sid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(sid)) << "the program did not run in its folder";
  // The session's number is also that of its first process group, so the signal sent to its
  // negative below ends the sleeping program.
  pid_t session = static_cast<pid_t>(std::stol(rktest::ReadFile(sid)));
  EXPECT_NE(session, ::getsid(0));
  EXPECT_EQ(rktest::ReadFile(folder_ / "page folder" / "out"), "/dev/null\n");
  ::kill(-session, SIGTERM);

  EXPECT_NE(platform::StartApart({(folder_ / "no-such").string()}, folder_.path()), "");
  EXPECT_NE(platform::StartApart({script.string()}, folder_ / "no-such-folder"), "");
}

// Whether the process has ended (gone, or a zombie no one has reaped yet),
// waiting for it at most a minute.
bool Ends(pid_t pid) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < give_up) {
    // Stays empty when the file cannot be read because the process is gone; that is taken as
    // ended, so the exception needs no handling of its own.
    std::string stat;
    try {
      stat = rktest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    } catch (...) {
    }
    // The program's name stands in parentheses and may hold blanks or a parenthesis itself, so the
    // state letter is found after the last one: "123 (sleep) Z 1" gives ") Z", a zombie.
    std::size_t after_name = stat.rfind(')');
    if (stat.empty() || after_name == std::string::npos || stat.compare(after_name, 3, ") Z") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// What a program is asked (lpstat, by the main menu) is bounded: in its
// output, in its time even after it has closed its output, and nothing it
// started outlives it.
TEST(CaptureProgram, OutputTimeAndWhatItStartedAreBounded) {
  using std::chrono::milliseconds;
  // The endless output and the long wait must give nothing, and so must the failure, although it
  // printed a line before its status 3: output counts only from a program that ended well.
  struct Case {
    const char* name;
    const char* script;
    const char* gives;  // "" for nothing
  } cases[] = {
      {"a few lines", "echo system default destination: hp", "system default destination: hp\n"},
      {"endless output", "yes", ""},
      {"a closed output and a long wait", "exec >&-; exec sleep 600", ""},
      {"a failure", "echo half; exit 3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outer limit of 60 seconds is far above the one second given to the capture, so a capture
    // that ignored its own limit fails the case and does not hang the tests.
    std::string said = rktest::RunInChild(std::chrono::seconds(60), [&] {
      auto got = platform::CaptureProgram({"/bin/sh", "-c", c.script}, milliseconds(1000));
      return got ? *got : std::string();
    });
    EXPECT_EQ(said, c.gives);
  }
  rktest::TempFolder folder;
  const std::string pid_file = (folder / "pid").string();
  // The background sleep has its output sent to /dev/null, so it does not hold the captured output
  // open. The shell ends at once with success, and the sleep is left for the capture to stop; its
  // process number goes to the file.
  auto got = platform::CaptureProgram(
      {"/bin/sh", "-c", "sleep 600 >/dev/null 2>&1 & echo $! > '" + pid_file + "'; echo started"}, milliseconds(10000));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "started\n");
  pid_t left = std::stoi(rktest::ReadFile(pid_file));
  // Checked from outside, by process number, as the captured text cannot tell whether the sleep
  // was ended.
  EXPECT_TRUE(Ends(left)) << "what the program started still runs";
  ::kill(left, SIGKILL);
}

}  // namespace
