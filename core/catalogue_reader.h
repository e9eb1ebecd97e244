// The checked reading of the two data files' texts into a catalogue.
#pragma once

#include <string_view>

#include "core/catalogue.h"
#include "core/data_files.h"

namespace core {

// Reads both texts into cat, checking every item as it comes and, once every
// item of VAR.DAT is sound, the catalogue's rules (CheckInvariants), each
// problem named against its line. On any problem cat is left unspecified and
// the report lists every problem found; the values handed over at start and
// the session flags stay as they were, SortState is unsorted. A Ctrl+Z ends a text; lines after the last item are
// ignored. Without check_counters the counter text is not looked at (the file
// is known to be missing).
LoadReport ReadCatalogue(std::string_view var_dat, std::string_view counters, Catalogue& cat,
                         bool check_counters = true);

}  // namespace core
