// REELKP --export-csv FILE: every show of the catalogue as CSV, into a file
// or onto the standard output.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/system/safe_file.h"

namespace exchange {

// The command on the catalogue of folder, written to file ("-" for out)
// through files; a file named like a data file, or one that is the
// catalogue's, is refused. Returns the exit status.
int ExportCsvFile(const std::filesystem::path& folder, const std::string& file, std::ostream& out, std::ostream& err,
                  platform::FileOps& files = platform::SystemFileOps());

}  // namespace exchange
