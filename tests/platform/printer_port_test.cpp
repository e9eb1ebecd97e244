// The printer destinations: a file appended to, a command piped to, and
// destinations that fail without ending the program.
#include "platform/system/printer_port.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace {

using platform::PrinterPort;

struct Notices {
  std::vector<std::string> seen;
  PrinterPort::Notice Sink() {
    return [this](const std::string& text) { seen.push_back(text); };
  }
};

const std::string kListing = "  1:30 Some show\r\n\xC4\xC4 \x82\r\n\x0C\r\n";

TEST(PrinterPort, AppendsExactBytesToTheFileJobAfterJob) {
  rktest::TempFolder folder;
  rktest::WriteFile(folder / "out.prn", "old\r\n");
  Notices notices;
  {
    PrinterPort printer("out.prn", folder.path(), notices.Sink());
    printer.Send(kListing);
    printer.EndJob();
    EXPECT_EQ(rktest::ReadFile(folder / "out.prn"), "old\r\n" + kListing);
    printer.Send("second");
  }
  EXPECT_EQ(rktest::ReadFile(folder / "out.prn"), "old\r\n" + kListing + "second");
  EXPECT_TRUE(notices.seen.empty());
}

TEST(PrinterPort, WithoutADestinationWritesLpt1InTheFolder) {
  rktest::TempFolder folder;
  {
    PrinterPort printer("", folder.path(), nullptr);
    printer.Send(kListing);
  }
  EXPECT_EQ(rktest::ReadFile(folder / "LPT1.TXT"), kListing);
}

TEST(PrinterPort, PipesToACommandAndEndsItWithTheJob) {
  rktest::TempFolder folder;
  Notices notices;
  PrinterPort printer("|cat > '" + (folder / "piped").string() + "'", folder.path(), notices.Sink());
  printer.Send(kListing);
  printer.Send("more");
  printer.EndJob();
  EXPECT_EQ(rktest::ReadFile(folder / "piped"), kListing + "more");
  printer.Send("again");
  printer.EndJob();
  EXPECT_EQ(rktest::ReadFile(folder / "piped"), "again");
  EXPECT_TRUE(notices.seen.empty());
}

TEST(PrinterPort, FailuresLoseTheJobAndSaySoOnce) {
  rktest::TempFolder folder;
  const std::string big(1 << 20, 'x');
  struct Case {
    const char* name;
    std::string destination;
    std::string says;
  } cases[] = {
      {"a missing folder", (folder / "none" / "out.prn").string(), "cannot open"},
      {"a folder", folder.path().string(), "cannot open"},
      {"a command that reads nothing", "|true", "failed"},
      {"a command that fails", "|cat > /dev/null; exit 3", "status 3"},
      {"no command", "|", "no printer command"},
  };
  for (const auto& c : cases) {
    Notices notices;
    PrinterPort printer(c.destination, folder.path(), notices.Sink());
    for (int i = 0; i < 3; ++i) printer.Send(big);
    printer.EndJob();
    ASSERT_EQ(notices.seen.size(), 1u) << c.name;
    EXPECT_NE(notices.seen[0].find(c.says), std::string::npos) << c.name << ": " << notices.seen[0];
    // The next job tries again.
    printer.Send(big);
    printer.EndJob();
    EXPECT_EQ(notices.seen.size(), 2u) << c.name;
  }
}

}  // namespace
