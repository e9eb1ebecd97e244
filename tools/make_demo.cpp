// rk-make-demo [--full] FOLDER: writes the demo catalogue's VAR.DAT and
// COUNTERS.DAT into FOLDER, which must not hold a catalogue yet; with --full
// the full catalogue of 300 shows on 90 tapes of 99 Slots instead.
#include <iostream>
#include <string>

#include "core/catalogue_reader.h"
#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "session/new_catalogue_files.h"
#include "tools/demo_catalogue.h"

int main(int argc, char** argv) {
  const bool full = argc == 3 && std::string(argv[1]) == "--full";
  const bool folder_only = argc == 2 && argv[1][0] != '-';
  if (!folder_only && !full) {
    std::cerr << "Usage: rk-make-demo [--full] FOLDER\n";
    return 2;
  }
  const char* folder = argv[argc - 1];
  core::Catalogue cat =
      full ? tools::FullCatalogue(session::TodaysDate()) : tools::DemoCatalogue(session::TodaysDate());
  core::Catalogue check;
  core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), check);
  if (!report.ok()) {
    std::cerr << "rk-make-demo: the demo catalogue is not sound:\n" << report.Text();
    return 1;
  }
  std::string problem = session::SaveNewCatalogue(folder, cat);
  if (!problem.empty()) {
    std::cerr << "rk-make-demo: " << problem << "\n";
    return 1;
  }
  return 0;
}
