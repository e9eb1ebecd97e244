// What an import says: where each show went, which column fed each field,
// and every change it made to a length or a title on the way.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "exchange/import_csv.h"

namespace exchange {

// "tape 4 at 4:30-6:05"
std::string PlaceText(int tape, int start, int length);

// "line 3: reason", a line each.
void WriteProblems(const ImportReport& report, std::ostream& out);
// "Added 5 shows to the catalogue in FOLDER." (or what a dry run would add), and the rows left out.
void WriteSummary(const ImportReport& report, const ImportOptions& options, const std::filesystem::path& folder,
                  std::ostream& out);
// The columns read and not used, the lengths rounded up and the titles changed.
void WriteNotes(const ImportReport& report, const core::Catalogue& cat, const ImportOptions& options,
                std::ostream& out);
// Where the rows without a place went; after a dry run, where every show would go.
void WritePlaces(const ImportReport& report, const ImportOptions& options, std::ostream& out);

}  // namespace exchange
