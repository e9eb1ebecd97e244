// Every show as a CSV row, for users who keep their data in other tools too.
#pragma once

#include <ostream>

#include "core/catalogue.h"

namespace exchange {

// A header row, then one row a show in tape-and-start order (RFC 4180, UTF-8).
void ExportCsv(const core::Catalogue& cat, std::ostream& out);

}  // namespace exchange
