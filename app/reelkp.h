// The REELKP program: its command line and its run.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/settings/data_folder_rule.h"

namespace app {

// Parses the arguments after the program name; on a bad command line returns
// false with the reason in error.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string UsageText();

// The non-interactive modes on the catalogue in folder; returns the exit
// status. A terminal on out gets --find's lines in columns.
int RunBatch(const Options& options, const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
             bool out_is_terminal = false);
// The same on the current folder.
int RunBatch(const Options& options, std::ostream& out, std::ostream& err, bool out_is_terminal = false);

// The folder of the catalogue for these options by the one rule, and, when it
// holds no catalogue and the mode needs one, what to say (else empty).
struct CatalogueFolderChoice {
  platform::DataFolderChoice choice;
  std::string no_catalogue;
};
CatalogueFolderChoice ChooseCatalogueFolder(const Options& options, const platform::DataFolderFacts& facts);

}  // namespace app
