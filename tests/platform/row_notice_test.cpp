// Notices shortened to one row: the path gives way to the reason.
#include "platform/model/row_notice.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
