// rk-save-catalogue DATE [BACKUP]: loads the catalogue of the current folder,
// dates it DATE and saves VAR.DAT as UPDATE files does, on a headless console.
// With BACKUP, the catalogue is the one of that folder, as after a backup has
// been read, and the update replaces VAR.DAT and COUNTERS.DAT as a pair. Says
// "saving" on standard error just before the save, so that a trace of its
// system calls shows where the save begins. Ends with 0 when it saved.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "console/console.h"
#include "core/data_files.h"
#include "platform/headless/headless.h"
#include "session/load_catalogue.h"
#include "session/update_files.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "Usage: rk-save-catalogue MM/DD/YY [BACKUP-FOLDER]\n";
    return 2;
  }
  platform::headless::HeadlessConsole headless(std::filesystem::current_path());
  console::Console con(headless.devices());
  core::Catalogue cat;
  std::filesystem::path from = argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::current_path();
  core::LoadReport report = session::LoadCatalogue(platform::Drive(from, from), cat);
  if (!report.ok()) {
    std::cerr << report.Text();
    return 1;
  }
  cat.SetCurrentDate(argv[1]);
  cat.MarkChanged();
  cat.SetCounterFilePending(argc == 3);
  static const char kMarker[] = "saving\n";
  if (::write(STDERR_FILENO, kMarker, sizeof kMarker - 1) < 0) return 1;
  try {
    session::UpdateFiles(con, cat);
  } catch (const platform::headless::ScriptExhausted&) {
    // A failed save waits for a key.
  }
  if (cat.ChangedFlag()) {
    std::cerr << headless.screen.Dump();
    return 1;
  }
  return 0;
}
