// What REELKP's exports into a file share: the file checked, the catalogue
// read as an export reads it, and the bytes saved whole or not at all.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "core/catalogue.h"

namespace app {

// The catalogue of folder for an export into file; false, having said why on
// err, when the file must not be written or the catalogue cannot be read.
bool ReadForExport(const std::filesystem::path& folder, const std::string& file, core::Catalogue& cat,
                   std::ostream& err);
// The bytes saved as file, or written to out when file is "-" (as
// --export-csv takes it); false, having said why on err, when not.
bool SaveExport(const std::string& file, std::string_view bytes, std::ostream& out, std::ostream& err);
// Where an export says what it wrote: out for a file, err when out carries
// the file itself.
std::ostream& ReportStream(const std::string& file, std::ostream& out, std::ostream& err);
// The file's name as the report shows it.
std::string WrittenTo(const std::string& file);

}  // namespace app
