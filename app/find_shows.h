// REELKP --find TEXT: the shows whose title holds a text, one line each, for a
// terminal or a pipe.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/catalogue.h"

namespace app {

// The shows whose title holds text anywhere, case ignored, as are blanks at
// either end of text (an empty text is held by every title); in tape and
// start order. Letters with accents in text match their plain letters.
std::vector<core::ShowRecord> FindShows(const core::Catalogue& cat, std::string_view text);

// One line a show: title, category, tape, start and end (H:MM), and the
// counter readings at start and end. In columns for a terminal (with the
// categories' tags where their names would make a line wider than 80
// columns), otherwise the fields separated by tabs.
std::string FoundLines(const core::Catalogue& cat, const std::vector<core::ShowRecord>& shows, bool columns);

// The command on the catalogue of folder: 0 when a show was found, 1 when
// none was, 2 when the catalogue cannot be read (with the start-up's report).
int FindCommand(const std::filesystem::path& folder, std::string_view text, bool columns, std::ostream& out,
                std::ostream& err);

}  // namespace app
