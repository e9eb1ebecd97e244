// rk-save-catalogue DATE: loads the catalogue of the current folder, dates it
// DATE and saves VAR.DAT as UPDATE files does, on a headless console. Says
// "saving" on standard error just before the save, so that a trace of its
// system calls shows where the save begins. Ends with 0 when it saved.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "core/data_files.h"
#include "platform/headless/headless.h"
#include "console/console.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: rk-save-catalogue MM/DD/YY\n";
    return 2;
  }
  platform::headless::HeadlessConsole headless(std::filesystem::current_path());
  console::Console con(headless.devices());
  core::Catalogue cat;
  core::LoadReport report = core::LoadCatalogue(headless.drive, cat);
  if (!report.ok()) {
    std::cerr << report.Text();
    return 1;
  }
  cat.CurrentDate = argv[1];
  cat.ChangedFlag = 1;
  static const char kMarker[] = "saving\n";
  if (::write(STDERR_FILENO, kMarker, sizeof kMarker - 1) < 0) return 1;
  try {
    core::UpdateFiles(con, cat);
  } catch (const platform::headless::ScriptExhausted&) {
    // A failed save waits for a key.
  }
  if (cat.ChangedFlag != 0) {
    std::cerr << headless.screen.Dump();
    return 1;
  }
  return 0;
}
