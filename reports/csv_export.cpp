// Placeholder until the CSV export lands.
#include "reports/csv_export.h"

namespace reports {

void ExportCsv(const core::Catalogue&, std::ostream&) {}

}  // namespace reports
