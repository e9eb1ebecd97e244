// What the REELKP command line asks for, as its parser leaves it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/import_rows.h"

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

}  // namespace app
