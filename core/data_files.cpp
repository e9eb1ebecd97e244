// Placeholder for the data files until they land.
#include "core/data_files.h"

namespace core {

std::string FileProblem::Text() const {
  return file + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + message;
}

std::string LoadReport::Text() const {
  std::string text;
  for (const auto& p : problems) text += p.Text() + "\n";
  return text;
}

std::string VarDatText(const Catalogue&) { return {}; }
std::string CounterFileText(const Catalogue&) { return {}; }
LoadReport ReadCatalogue(std::string_view, std::string_view, Catalogue&) { return {}; }
LoadReport LoadCatalogue(const platform::Drive&, Catalogue&) { return {}; }
bool WriteCatalogue(console::Console&, Catalogue& cat) { cat.ChangedFlag = 0; return true; }
bool WriteCounterFile(console::Console&, Catalogue&) { return true; }
void UpdateFiles(console::Console&, Catalogue&) {}

}  // namespace core
