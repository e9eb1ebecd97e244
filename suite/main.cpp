// reelkeeper: the main menu of The Reelkeeper, from which a person starts the
// catalogue, the title and the display set-up, each in the data folder.
#include <cstdlib>
#include <iostream>

#include "console/console.h"
#include "platform/settings/plain_command_line.h"
#include "platform/system/clocks.h"
#include "platform/system/program_run.h"
#include "platform/terminal/terminal.h"
#include "suite/data_folder.h"
#include "suite/suite.h"

namespace {

// The installed folder of logo and install, seen from the installed main
// menu's folder; the build puts in the relation of its install folders.
#ifdef RK_INSTALLED_LIBEXEC
constexpr const char* kInstalledLibexec = RK_INSTALLED_LIBEXEC;
#else
constexpr const char* kInstalledLibexec = "../libexec/reelkeeper";
#endif

// The build folder, where the main menu is not the installed one.
#ifdef RK_BUILD_FOLDER
constexpr const char* kBuildFolder = RK_BUILD_FOLDER;
#else
constexpr const char* kBuildFolder = "";
#endif

const char* kUsage =
    "Usage: reelkeeper [--data-dir DIR]\n"
    "       reelkeeper -h, --help | -V, --version\n"
    "\n"
    "The main menu of The Reelkeeper: 1 the catalogue (REELKP), 2 the title (logo),\n"
    "3 the display set-up (install), 4 labels and lists as PDF, 5 the library in the\n"
    "browser, 0 leaves. Each runs in the data folder, which holds the catalogue\n"
    "(VAR.DAT, COUNTERS.DAT), RKCON.VID, LPT1.TXT and BACKUP. When it holds no\n"
    "catalogue yet, reelkeeper asks for the number of tapes and their length and\n"
    "starts one there.\n"
    "\n"
    "  --data-dir DIR    the data folder (else RK_DATA_DIR, else\n"
    "                    $XDG_DATA_HOME/reelkeeper or ~/.local/share/reelkeeper),\n"
    "                    made with mode 0700 when missing\n"
    "\n"
    "Settings:\n"
    "  RK_DATA_DIR    the data folder, when --data-dir does not name one\n"
    "  RK_PRINTER     where REELKP's printouts go (default: the print queue, |lp,\n"
    "                 when the system has a default one; else LPT1.TXT in the\n"
    "                 data folder)\n"
    "(see man reelkeeper, and man REELKP for the catalogue's own settings).\n";

// Programs on the real terminal: it is given back while they run.
class TerminalPrograms : public suite::Programs {
 public:
  TerminalPrograms(platform::terminal::TerminalSession& terminal, std::filesystem::path folder)
      : terminal_(terminal), folder_(std::move(folder)) {}

  std::string Replace(const std::vector<std::string>& command) override {
    std::error_code ec;
    std::filesystem::current_path(folder_, ec);
    if (ec) return "cannot enter the data folder: " + ec.message();
    terminal_.Suspend();
    std::string problem = platform::ExecProgram(command);
    terminal_.Resume();
    return problem;
  }

  std::string Start(const std::vector<std::string>& command) override { return platform::StartApart(command, folder_); }

  // What the program writes stays on the main menu's own screen, shown until
  // a key and then drawn over; none of it is left on the shell's screen.
  platform::ChildEnd Run(const std::vector<std::string>& command) override {
    terminal_.SuspendOnOwnScreen();
    ::setenv(platform::terminal::kMenuKeepsScreen, "1", 1);
    platform::ChildEnd end = platform::RunProgram(command, folder_);
    ::unsetenv(platform::terminal::kMenuKeepsScreen);
    if (end.status >= 0) terminal_.AwaitKeyOutside("\r\n[ Press any key to continue ]");
    terminal_.Resume();
    return end;
  }

 private:
  platform::terminal::TerminalSession& terminal_;
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> data_dir;
  if (std::optional<int> status =
          platform::AnswerPlainCommandLine(std::vector<std::string>(argv + 1, argv + argc), "reelkeeper", kUsage,
                                           std::cout, std::cerr, {{"data-dir", &data_dir}})) {
    return *status;
  }
  if (!platform::TimeScaleAccepted("reelkeeper", std::cerr)) return 2;

  suite::SuiteSetup setup;
  setup.data_folder = suite::DataFolderFromEnvironment(data_dir);
  if (std::string problem = suite::MakeDataFolder(setup.data_folder); !problem.empty()) {
    std::cerr << "reelkeeper: " << problem << "\n";
    return 1;
  }
  // What is started from here, and the main menu they start again, keep to
  // this folder and this printer.
  ::setenv("RK_DATA_DIR", setup.data_folder.c_str(), 1);
  setup.printer = suite::ChoosePrinterFromEnvironment();
  if (setup.printer.rk_printer) ::setenv("RK_PRINTER", setup.printer.rk_printer->c_str(), 1);
  std::filesystem::path own = platform::ThisProgram().parent_path();
  std::error_code ec;
  bool installed = !std::filesystem::equivalent(own, kBuildFolder, ec);
  setup.paths = suite::FindPrograms(own, own / kInstalledLibexec, std::getenv("PATH"), installed);
  setup.paths.opener = suite::FindOpener(std::getenv("PATH"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));

  std::unique_ptr<platform::terminal::TerminalSession> terminal;
  try {
    terminal = platform::terminal::OpenTerminal(setup.data_folder);
  } catch (const std::exception& problem) {
    std::cerr << "reelkeeper: " << problem.what() << "\n";
    return 1;
  }
  console::Console con(terminal->devices());
  TerminalPrograms programs(*terminal, setup.data_folder);
  int status = 0;
  try {
    status = suite::RunSuite(con, setup, programs);
  } catch (const platform::TerminalGone&) {
    status = 0;  // nothing of the menu's own is left unsaved
  }
  terminal->Close();
  return status;
}
