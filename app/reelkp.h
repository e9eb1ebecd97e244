// The REELKP program: its command line and its run.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/import_rows.h"
#include "platform/settings/data_folder_rule.h"

namespace app {

// What the command line asks for.
struct Options {
  enum Mode {
    kRun,
    kHelp,
    kVersion,
    kNew,
    kCheck,
    kExportCsv,
    kImportCsv,
    kFind,
    kCategory,
    kHistory,
    kRestore,
    kPdf,
    kHtml
  } mode = kRun;
  // The two values of the main-menu program: COLOUR 1 asks for the colour
  // scheme, PRINTER 0 says there is no printer.
  bool ColourScheme = false;
  bool PrinterPresent = false;
  std::optional<std::string> data_dir;  // --data-dir DIR, in any mode
  int tapes = 0;                        // --new
  int capacity = 0;                     // --new
  std::string csv_file;                 // --export-csv, --import-csv
  exchange::ImportOptions import;       // --import-csv's own options
  std::string text;                     // --find
  int category = 0;                     // --category N NAME [TAG]; 0 lists the four
  std::string name;
  std::optional<std::string> tag;
  int entry = 0;  // --restore: the kept pair's number in the --history list
  // --pdf KIND FILE [--sheet NAME] [--first-label N] [--tapes LIST], --html FILE
  std::string pdf_kind;  // labels, list or tapes
  std::string out_file;
  std::string sheet;
  int first_label = 1;
  std::optional<std::vector<int>> tapes_wanted;
};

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
