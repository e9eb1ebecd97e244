// REELKP --pdf labels|list|tapes FILE: the printed label and lists as a PDF.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/options.h"

namespace app {

// Writes the PDF the options ask for from the catalogue of folder and says
// where it is; 0 when written, 1 when not (with the reason on err).
int PdfCommand(const std::filesystem::path& folder, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
