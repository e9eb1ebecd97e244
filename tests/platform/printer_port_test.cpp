// The printer destinations: a file appended to, a command piped to, and
// destinations that fail without ending the program or holding it up.
#include "platform/system/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/model/row_notice.h"
#include "platform/model/screen.h"
#include "tests/support/child.h"
#include "tests/support/rig.h"

namespace {

using platform::PrinterPort;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Notices {
  std::vector<std::string> seen;
  PrinterPort::Notice Sink() {
    return [this](const std::string& text) { seen.push_back(text); };
  }
  std::string All() const {
    std::string all;
    for (const auto& s : seen) all += s + "\n";
    return all;
  }
};

const std::string kListing = "  1:30 Some show\r\n\xC4\xC4 \x82\r\n\x0C\r\n";
const std::string kBig(1 << 20, 'x');

// How long a wait for what comes at once may last: long enough for a loaded
// machine, and still a failure, not a hang, where it never comes.
constexpr std::chrono::seconds kPatience{60};

// Ends jobs until `count` notices have come (a command is reaped when it has
// ended), for at most kPatience.
void AwaitNotices(PrinterPort& printer, const Notices& notices, std::size_t count) {
  auto give_up = Clock::now() + kPatience;
  while (notices.seen.size() < count && Clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(20));
    printer.EndJob();
  }
}

// Waits at most kPatience for a file to hold `bytes`, as a command writes it.
std::string AwaitFile(const std::filesystem::path& path, const std::string& bytes) {
  auto give_up = Clock::now() + kPatience;
  std::string now;
  while (Clock::now() < give_up) {
    if (std::filesystem::exists(path) && (now = rktest::ReadFile(path)) == bytes) break;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return now;
}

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
  EXPECT_EQ(AwaitFile(folder / "piped", kListing + "more"), kListing + "more");
  printer.Send("again");
  printer.EndJob();
  EXPECT_EQ(AwaitFile(folder / "piped", "again"), "again");
  EXPECT_TRUE(notices.seen.empty()) << notices.All();
}

// A refused file name's notice, its path shortened, fits on the row whole, so
// that the reason and the lost printout can be read.
TEST(PrinterPort, FailuresLoseTheJobAndSaySoOnce) {
  rktest::TempFolder folder;
  struct Case {
    const char* name;
    std::string destination;
    std::string says;
    bool whole_on_row = false;
  } cases[] = {
      {"a missing folder", (folder / "none" / "out.prn").string(), "cannot open"},
      {"a folder", folder.path().string(), "cannot open"},
      {"a command that reads nothing", "|true", "failed"},
      {"a command that fails", "|cat > /dev/null; exit 3", "status 3"},
      {"no command", "|", "no printer command"},
      {"a data file's name", "var.dat", "var.dat is named like VAR.DAT", true},
      {"another data file's name", (folder / "Counters.Dat").string(), "Counters.Dat is named like COUNTERS.DAT", true},
      {"the display file's name", "rkcon.vid", "rkcon.vid is named like RKCON.VID", true},
  };
  const std::string kLost = "; printout lost.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Notices notices;
    PrinterPort printer(c.destination, folder.path(), notices.Sink());
    for (int i = 0; i < 3; ++i) printer.Send(kBig);
    printer.EndJob();
    AwaitNotices(printer, notices, 1);
    ASSERT_EQ(notices.seen.size(), 1u) << notices.All();
    EXPECT_NE(notices.seen[0].find(c.says), std::string::npos) << notices.seen[0];
    if (c.whole_on_row) {
      std::string row = platform::FitOnRow(notices.seen[0], platform::kColumns);
      EXPECT_EQ(row.substr(row.size() - std::min(row.size(), kLost.size())), kLost) << row;
    }
    // The next job tries again.
    printer.Send(kBig);
    printer.EndJob();
    AwaitNotices(printer, notices, 2);
    EXPECT_EQ(notices.seen.size(), 2u) << notices.All();
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "var.dat"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Counters.Dat"));
}

TEST(PrinterPort, AFifoThatNobodyReadsLosesTheJobAtOnce) {
  rktest::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "lpt").c_str(), 0600), 0);
  // Waiting for a reader would never end; a wait of the job's allowance would
  // give another notice.
  std::string said = rktest::RunInChild(kPatience, [&] {
    Notices notices;
    PrinterPort printer("lpt", folder.path(), notices.Sink());
    printer.Send(kListing);
    printer.EndJob();
    return notices.All();
  });
  EXPECT_NE(said.find("Printer: nothing is reading from " + (folder / "lpt").string() + "; printout lost."),
            std::string::npos)
      << said;
}

// A reader that has the FIFO open and never reads: the job waits its allowance
// and is lost, once; the program told to end stops waiting at the next look,
// and it looks several times within the allowance.
TEST(PrinterPort, AStalledReaderCostsAJobItsWaitAndNoMore) {
  rktest::TempFolder folder;
  const std::string fifo = (folder / "lpt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  // A second wait would be a second notice.
  std::string said = rktest::RunInChild(PrinterPort::kJobWait + kPatience, [&] {
    Notices notices;
    PrinterPort printer(fifo, folder.path(), notices.Sink());
    printer.Send(kBig);
    printer.Send(kBig);  // the lost job takes no more of the program's time
    printer.EndJob();
    return notices.All();
  });
  EXPECT_EQ(said, "Printer: " + fifo + " did not take the printout within 3 seconds; printout lost.\n");

  // Told to end at the fifth look: a port that looked less often would run
  // out of its allowance first, and one that did not stop would look again.
  said = rktest::RunInChild(PrinterPort::kJobWait + kPatience, [&] {
    Notices notices;
    int looks = 0;
    PrinterPort printer(fifo, folder.path(), notices.Sink(), [&] { return ++looks >= 5; });
    printer.Send(kBig);
    return std::to_string(looks) + " looks\n" + notices.All();
  });
  EXPECT_EQ(said, "5 looks\nPrinter: the program is ending; printout lost.\n");
  ::close(reader);
}

// A command that goes on after its input has ended holds nothing up; the next
// job starts a command of its own, and each is reaped once it has ended.
TEST(PrinterPort, ACommandStillRunningHoldsUpNoJob) {
  rktest::TempFolder folder;
  const std::string pids = (folder / "pids").string(), out = (folder / "out").string();
  // Waiting for a command to end would hang, or see it end by itself without
  // the notices of the commands this test stops.
  std::string said = rktest::RunInChild(3 * kPatience, [&] {
    Notices notices;
    PrinterPort printer("|echo $$ >> '" + pids + "'; cat >> '" + out + "'; exec sleep 1000", folder.path(),
                        notices.Sink());
    printer.Send("one ");
    printer.EndJob();
    printer.Send("two");
    printer.EndJob();
    std::string text = AwaitFile(out, "one two");
    // Both commands sleep on; once stopped, both are reaped and reported.
    std::istringstream listed(rktest::ReadFile(pids));
    for (pid_t pid; listed >> pid;) ::kill(pid, SIGTERM);
    AwaitNotices(printer, notices, 2);
    return text + "\n" + notices.All();
  });
  const std::string stopped = "Printer: the command echo $$ >> '" + pids + "'; cat >> '" + out +
                              "'; exec sleep 1000 was stopped by signal 15; printout may be lost.\n";
  EXPECT_EQ(said, "one two\n" + stopped + stopped);
  if (said == "HUNG") {
    std::istringstream listed(rktest::ReadFile(pids));
    for (pid_t pid; listed >> pid;) ::kill(pid, SIGTERM);
  }
}

namespace fs = std::filesystem;

// The notice of the first job sent to the destination, or "" when it printed.
std::string FirstJob(const std::string& destination, const fs::path& folder) {
  Notices notices;
  PrinterPort printer(destination, folder, notices.Sink());
  printer.Send(kListing);
  printer.EndJob();
  return notices.All();
}

// The catalogue's own files take no printout under any other name, through a
// hard link or a link of the user's own.
TEST(PrinterPort, ADataFileUnderAnotherNameIsRefused) {
  rktest::TempFolder folder;
  for (const char* name : {"VAR.DAT", "COUNTERS.DAT"}) rktest::WriteFile(folder / name, "catalogue\r\n");
  fs::create_hard_link(folder / "VAR.DAT", folder / "list.txt");
  fs::create_symlink("COUNTERS.DAT", folder / "LPT1.TXT");
  EXPECT_EQ(FirstJob("list.txt", folder.path()),
            "Printer: " + (folder / "list.txt").string() + " is VAR.DAT under another name; printout lost.\n");
  EXPECT_EQ(FirstJob("", folder.path()),
            "Printer: " + (folder / "COUNTERS.DAT").string() + " is COUNTERS.DAT under another name; printout lost.\n");
  EXPECT_EQ(rktest::ReadFile(folder / "VAR.DAT"), "catalogue\r\n");
  EXPECT_EQ(rktest::ReadFile(folder / "COUNTERS.DAT"), "catalogue\r\n");
}

// A printer the user names among the system's own links (/dev/stdout,
// /dev/stderr, /dev/fd/N: root's links, in a folder that only root may
// change, which no one else can have planted) takes the printout where the
// link leads, here the write end of a pipe.
TEST(PrinterPort, TheSystemsOwnLinksToDescriptorsTakePrintouts) {
  rktest::TempFolder folder;
  // What a job sent to /dev/fd/N of a pipe's write end brings to its read end.
  auto through_a_pipe = [&] {
    int ends[2];
    if (::pipe(ends) != 0) return std::string("no pipe");
    std::string printed = FirstJob("/dev/fd/" + std::to_string(ends[1]), folder.path());
    ::close(ends[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
      printed.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    return printed;
  };
  EXPECT_EQ(through_a_pipe(), kListing);
  if (rktest::CanActAsOthers()) {
    EXPECT_EQ(rktest::AsUser(rktest::kOwner, {}, through_a_pipe), kListing) << "as a user";
  }
}

#define SKIP_UNLESS_ROOT() \
  if (!rktest::CanActAsOthers()) GTEST_SKIP() << "acting as other users needs root; these tests run in CI as root"

// In a folder open to all, what another user planted at the printer file's
// name takes no printout: not his link (to a file of the user's), not his
// file; nor does a link of the user's own that leads out of the folder.
TEST(PrinterPortAsOthers, WhatAnotherUserPlantedTakesNoPrintout) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char* name;
    bool link;  // a link to a file elsewhere, else a file of the planter's
    uid_t owner;
    std::string says;
  } cases[] = {
      {"another user's link", true, rktest::kOutsider, "the symbolic link @ belongs to 4003"},
      {"the user's own link out of the folder", true, 0, "the symbolic link @ leads out of its folder, to "},
      {"another user's file", false, rktest::kOutsider, "@ belongs to 4003, who does not own its folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rktest::TempFolder folder, away;
    fs::permissions(folder.path(), fs::perms(01777));
    rktest::WriteFile(away / "mine", "the user's own\n");
    fs::path planted = folder / "LPT1.TXT";
    if (c.link) {
      fs::create_symlink(away / "mine", planted);
    } else {
      rktest::WriteFile(planted, "");
      fs::permissions(planted, fs::perms(0666));
    }
    ASSERT_EQ(::lchown(planted.c_str(), c.owner, c.owner), 0);
    std::string said = FirstJob("", folder.path());
    std::string says = c.says;
    says.replace(says.find('@'), 1, planted.string());
    EXPECT_EQ(said.rfind("Printer: " + says, 0), 0u) << said;
    EXPECT_EQ(rktest::ReadFile(away / "mine"), "the user's own\n");
    if (!c.link) {
      EXPECT_EQ(rktest::ReadFile(planted), "");
    }
  }
}

// A printer command of plain words is its program on PATH's absolute folders:
// an "lp" in the current folder (the data folder, which others may write) is
// never run, whatever "." or relative or empty entries PATH holds, nor is it
// by a command that goes through the shell.
TEST(PrinterPort, ThePrinterCommandIsNeverTakenFromTheCurrentFolder) {
  rktest::TempFolder folder, bin;
  auto program = [](const fs::path& file, const std::string& mark) {
    rktest::WriteFile(file, "#!/bin/sh\ncat >/dev/null; echo " + mark + " >> \"$0.ran\"\n");
    fs::permissions(file, fs::perms(0755));
  };
  program(folder / "lp", "planted");
  fs::create_directories(folder / "rel");
  program(folder / "rel" / "lp", "planted");
  program(bin / "lp", "real");
  for (std::string path : {".:" + bin.path().string(), ":" + bin.path().string(), "rel:" + bin.path().string()}) {
    for (std::string command : {"|lp", "|lp -s", "|cat | lp"}) {
      SCOPED_TRACE(path + " " + command);
      std::string said = rktest::RunInChild(kPatience, [&] {
        if (::chdir(folder.path().c_str()) != 0 || ::setenv("PATH", (path + ":/usr/bin:/bin").c_str(), 1) != 0) {
          return std::string("CANNOT");
        }
        Notices notices;
        PrinterPort printer(command, folder.path(), notices.Sink());
        printer.Send(kListing);
        printer.EndJob();
        return AwaitFile(bin / "lp.ran", "real\n") + notices.All();
      });
      EXPECT_EQ(said, "real\n");
      EXPECT_FALSE(fs::exists(folder / "lp.ran"));
      EXPECT_FALSE(fs::exists(folder / "rel" / "lp.ran"));
      fs::remove(bin / "lp.ran");
    }
  }
  std::string said = rktest::RunInChild(kPatience, [&] {
    ::setenv("PATH", ".", 1);
    return FirstJob("|lp", folder.path());
  });
  EXPECT_EQ(said, "Printer: the printer command lp is not on PATH (its absolute folders); printout lost.\n");
}

}  // namespace
