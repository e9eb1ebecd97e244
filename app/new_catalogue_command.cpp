// The command that starts an empty catalogue, with what it tells the user.
#include "app/new_catalogue_command.h"

#include <string>

#include "platform/model/terminal_text.h"
#include "session/new_catalogue_files.h"

namespace app {

int NewCatalogueCommand(const std::filesystem::path& folder, int tapes, int capacity, std::ostream& out,
                        std::ostream& err) {
  std::string problem = session::NewCatalogue(folder, tapes, capacity);
  if (!problem.empty()) {
    err << "REELKP: " << problem << "\n";
    return 1;
  }
  out << "Created an empty catalogue of " << tapes << " tapes of " << capacity << " Slots in "
      << platform::TerminalText(folder.string()) << ".\n";
  return 0;
}

}  // namespace app
