// The check of a catalogue from the command line.
#include "app/check_catalogue.h"

#include <string>

#include "core/catalogue.h"
#include "core/data_files.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {

// Loads the catalogue as the batch modes do and turns the load report into messages and an exit
// status, with the notices printed whether or not the files are sound.
int CheckCatalogue(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  core::Catalogue cat;
  core::LoadReport report = session::LoadForBatch(folder, cat);
  for (const std::string& notice : report.notices) err << "REELKP: " << notice << ".\n";
  if (!report.ok()) {
    // The report's own text is used only when there is no special text for a folder without a
    // catalogue.
    std::string none = session::NoCatalogueText(folder);
    err << (none.empty() ? report.Text() : none);
    return 1;
  }
  out << "VAR.DAT and COUNTERS.DAT are sound.\n";
  return 0;
}

}  // namespace app
