// rk-make-demo FOLDER: writes the demo catalogue's VAR.DAT and COUNTERS.DAT
// into FOLDER, which must not hold a catalogue yet.
#include <iostream>

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "tools/demo_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: rk-make-demo FOLDER\n";
    return 2;
  }
  core::Catalogue cat = tools::DemoCatalogue(core::TodaysDate());
  core::Catalogue check;
  core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), check);
  if (!report.ok()) {
    std::cerr << "rk-make-demo: the demo catalogue is not sound:\n" << report.Text();
    return 1;
  }
  std::string problem = core::SaveNewCatalogue(argv[1], cat);
  if (!problem.empty()) {
    std::cerr << "rk-make-demo: " << problem << "\n";
    return 1;
  }
  return 0;
}
