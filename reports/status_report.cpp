// STATUS report: not built yet; returns to the menu at once.
#include "reports/status_report.h"

namespace reports {

void StatusReport(console::Console&, core::Catalogue&) {}

}  // namespace reports
