// Notices shortened to one row: the path gives way to the reason.
#include "platform/model/row_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BrokenIntoRows, EachRowEndsAtABlankAndNoWordIsSplitThatFitsARow) {
  using Rows = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    std::size_t width;
    Rows rows;
  } cases[] = {
      {"fits as it is", "the file ends early", 20, {"the file ends early"}},
      {"exactly the width", "abcde fghij", 11, {"abcde fghij"}},
      {"broken at the last blank that fits",
       "expected a whole number, found \"garbage\"",
       29,
       {"expected a whole number,", "found \"garbage\""}},
      {"blanks between rows left out", "one   two", 5, {"one", "two"}},
      {"a word longer than a row is cut", std::string(12, 'x') + " end", 5, {"xxxxx", "xxxxx", "xx", "end"}},
      {"empty", "", 10, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::BrokenIntoRows(c.text, c.width), c.rows);
  }
}

TEST(FitOnRow, APathGivesUpItsLeadingFoldersSoThatTheReasonShows) {
  const std::string deep = "/home/someone/a/rather/deep/folder/for/the/printouts/of/the/catalogue/LPT1.TXT";
  struct Case {
    const char* what;
    std::string text;
    std::size_t width;
    std::string fitted;
  } cases[] = {
      {"fits as it is", "Printer: cannot open /tmp/LPT1.TXT: Permission denied; printout lost.", 80,
       "Printer: cannot open /tmp/LPT1.TXT: Permission denied; printout lost."},
      {"the folders that fit are kept", "Printer: cannot open " + deep + ": Permission denied; printout lost.", 80,
       "Printer: cannot open .../catalogue/LPT1.TXT: Permission denied; printout lost."},
      {"only the last part when nothing more fits",
       "Printer: cannot open " + deep + ": Permission denied; printout lost.", 60,
       "Printer: cannot open .../LPT1.TXT: Permission denied; printo"},
      {"a text without a path is cut", std::string(90, 'x'), 80, std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fitted = platform::FitOnRow(c.text, c.width);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_LE(fitted.size(), c.width);
  }
}

// A notice stands over clears of the screen until a key has been read after
// it was shown; a key read before it was ever shown does not take it away.
TEST(StandingNotice, StandsUntilAKeyIsReadAfterItWasShown) {
  platform::TextScreen screen;
  platform::StandingNotice notice;
  notice.Raise("Printer: lost.");
  notice.KeyRead();  // typed ahead, before the notice reached the screen
  screen.Clear();
  notice.BeforeShow(screen);
  EXPECT_EQ(screen.TrimmedRow(25), "Printer: lost.");
  EXPECT_EQ(screen.AttributeAt(25, 80), 0x70);
  screen.Clear();  // the next screen, drawn before any key
  notice.BeforeShow(screen);
  EXPECT_EQ(screen.TrimmedRow(25), "Printer: lost.");
  notice.KeyRead();
  EXPECT_FALSE(notice.Standing());
  screen.Clear();
  notice.BeforeShow(screen);
  EXPECT_EQ(screen.TrimmedRow(25), "");
}

}  // namespace
