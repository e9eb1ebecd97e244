// The display set-up on the headless console: the question, the answer's
// first character, RKCON.VID and the completion line.
#include "install/install.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;
using rktest::TempFolder;

// The nineteen blanks start the 41-character sentence in column 20.
const std::string kComplete = std::string(19, ' ') + "The Reelkeeper configuration is complete.";

// The completion line on row 1 of an otherwise empty screen.
const rktest::Rows kCompleted = {{1, kComplete}};

// Mode 7 gets an empty key script on purpose: a question would run out of keys and end the run as
// kScriptExhausted, so kReturned proves that nothing was asked.
TEST(Install, MonochromeModeAsksNothingAndWritesMono) {
  TempFolder folder;
  Rig rig(folder.path());
  bool saved = false;
  EXPECT_EQ(rig.Run("", [&](console::Console& con,
                            core::Catalogue&) { saved = install::Install(con, 7) == install::Outcome::kSaved; }),
            Ended::kReturned);
  EXPECT_TRUE(saved);
  EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), "MONO\r\n");
  ExpectScreen(rig, kCompleted);
}

// The keys stop before Return, so the run ends with the question still open and its screen, typed
// letters included, can be examined.
TEST(Install, ShowsTheColouredLineAndAsks) {
  TempFolder folder;
  Rig rig(folder.path());
  EXPECT_EQ(rig.Run("Ye", [](console::Console& con, core::Catalogue&) { install::Install(con, 3); }),
            Ended::kScriptExhausted);
  // The two blanks before "Colored Text" belong to the coloured band: it covers columns 32 to 47,
  // that is two blanks, twelve letters and two more blanks. The text comparison cannot show this,
  // so the attributes are checked below.
  ExpectScreen(rig, {{5, std::string(31, ' ') + "  Colored Text"},
                     {8, std::string(21, ' ') + "Is the text above visible? (Y or N)? Ye"}});
  // Columns 31 and 48 lie just outside the band and must keep plain attribute 7. Inside it the
  // value is 7 + 16 * 5 = 87: foreground 7 in the low four bits, background 5 above them.
  for (int column = 31; column <= 48; ++column) {
    bool band = column >= 32 && column <= 47;
    EXPECT_EQ(rig.headless.screen.AttributeAt(5, column), band ? 7 + 16 * 5 : 7) << column;
  }
  EXPECT_EQ(rig.headless.screen.AttributeAt(8, 22), 0x07) << "the question is white on black";
}

// An answer whose first character is n or N gives MONO; the others here, an empty one included,
// give COLOR. " n" begins with a blank and so gives COLOR, while "yn" rubbed out with two
// backspaces and followed by "n" gives MONO, because the edited answer is judged and not the first
// key pressed.
TEST(Install, OnlyTheFirstCharacterOfTheAnswerCounts) {
  struct Case {
    const char* keys;
    const char* word;
  } cases[] = {
      {"n{RET}", "MONO"},    {"No{RET}", "MONO"},  {"NONSENSE{RET}", "MONO"},
      {"Yes{RET}", "COLOR"}, {"{RET}", "COLOR"},   {"y{RET}", "COLOR"},
      {"x{RET}", "COLOR"},   {" n{RET}", "COLOR"}, {"yn{BS}{BS}n{RET}", "MONO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder folder;
    Rig rig(folder.path());
    EXPECT_EQ(rig.Run(c.keys, [](console::Console& con, core::Catalogue&) { install::Install(con, 3); }),
              Ended::kReturned)
        << c.keys;
    EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), std::string(c.word) + "\r\n") << c.keys;
    ExpectScreen(rig, kCompleted);
  }
}

// The earlier file has a lower-case name and a second line. Finding "MONO" alone under that same
// name shows that the old content was replaced whole, and the count of one directory entry shows
// that no RKCON.VID was created beside it on a case-sensitive file system.
TEST(Install, ReplacesAnEarlierFileWhateverItsCase) {
  TempFolder folder;
  rktest::WriteFile(folder / "rkcon.vid", "COLOR\r\nextra line\r\n");
  Rig rig(folder.path());
  rig.Run("", [](console::Console& con, core::Catalogue&) { install::Install(con, 7); });
  EXPECT_EQ(rktest::ReadFile(folder / "rkcon.vid"), "MONO\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Install, AFileThatCannotBeWrittenIsReportedNotCompleted) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "RKCON.VID");  // nothing can replace it
  Rig rig(folder.path());
  // Starting from true means that a run which never reaches the assignment fails the test as well.
  bool saved = true;
  rig.Run("", [&](console::Console& con, core::Catalogue&) {
    saved = install::Install(con, 7) == install::Outcome::kSaved;
  });
  EXPECT_FALSE(saved);
  ExpectScreen(rig, {{1, "The configuration was not saved: RKCON.VID: it is not an ordinary file"}});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "RKCON.VID"));
}

TEST(Install, AFullDiskKeepsTheEarlierFileByteForByte) {
  TempFolder folder;
  rktest::WriteFile(folder / "RKCON.VID", "COLOR\r\n");
  Rig rig(folder.path());
  rktest::FaultyFileOps ops;
  // The first write fails with ENOSPC, before any new content is complete. The earlier file must
  // therefore survive, and the half-made temporary file must be gone afterwards.
  ops.FailAt(rktest::FaultyFileOps::kWrite, 1, ENOSPC);
  rig.headless.drive.SetFiles(ops);
  bool saved = true;
  rig.Run("", [&](console::Console& con, core::Catalogue&) {
    saved = install::Install(con, 7) == install::Outcome::kSaved;
  });
  EXPECT_FALSE(saved);
  ExpectScreen(rig, {{1, "The configuration was not saved: RKCON.VID: No space left on device"},
                     {2, rktest::TemporaryDetail("writing", "RKCON.VID")}});
  EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), "COLOR\r\n");
  EXPECT_TRUE(rktest::TemporaryFilesIn(folder.path()).empty());
}

TEST(Install, AReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  rktest::WriteFile(folder / "RKCON.VID", "COLOR\r\n");
  // On POSIX a new file can be renamed over a read-only one if the folder is writable, so the
  // refusal has to come from looking at the file's mode, which the message quotes.
  std::filesystem::permissions(folder / "RKCON.VID", std::filesystem::perms(0444));
  Rig rig(folder.path());
  bool saved = true;
  rig.Run("", [&](console::Console& con, core::Catalogue&) {
    saved = install::Install(con, 7) == install::Outcome::kSaved;
  });
  EXPECT_FALSE(saved);
  ExpectScreen(rig, {{1, "The configuration was not saved: RKCON.VID: it is read-only (mode 0444)"}});
  EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), "COLOR\r\n");
}

// Escape or Ctrl+C at the question: nothing is written, whatever was typed.
TEST(Install, LeavingAtTheQuestionKeepsTheEarlierFile) {
  for (const char* leave : {"{ESC}", "\x03"}) {
    // "n" would have turned COLOR into MONO, so the file's content shows that it was ignored.
    // "yes" would have written the same bytes again, so for that case the outcome and the screen
    // are the evidence.
    for (const char* before : {"", "n", "yes"}) {
      TempFolder folder;
      rktest::WriteFile(folder / "RKCON.VID", "COLOR\r\n");
      Rig rig(folder.path());
      // The starting value is the opposite of what is expected, so kLeft can come from Install
      // alone.
      install::Outcome outcome = install::Outcome::kSaved;
      EXPECT_EQ(rig.Run(std::string(before) + leave,
                        [&](console::Console& con, core::Catalogue&) { outcome = install::Install(con, 3); }),
                Ended::kReturned);
      EXPECT_EQ(outcome, install::Outcome::kLeft) << before;
      // The number itself is pinned: 130 is 128 + 2, the status a shell reports for a program
      // ended by Ctrl+C.
      EXPECT_EQ(static_cast<int>(outcome), 130);
      EXPECT_EQ(rktest::ReadFile(folder / "RKCON.VID"), "COLOR\r\n") << before;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
      ExpectScreen(rig, {{1, std::string(19, ' ') + "The display set-up was left; RKCON.VID is as it was."}});
    }
  }
}

}  // namespace
