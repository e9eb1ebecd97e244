// REELKP --html: the catalogue read as an export reads it, the page saved.
#include "app/html_command.h"

#include "app/export_file.h"
#include "core/show_sort.h"
#include "exchange/html_page.h"
#include "platform/model/number_text.h"

namespace app {

int HtmlCommand(const std::filesystem::path& folder, const std::string& file, std::ostream& out, std::ostream& err) {
  core::Catalogue cat;
  if (!ReadForExport(folder, file, cat, err)) return 1;
  cat.SortShowTable(core::SortOrder::kByTape);
  if (!SaveExport(file, exchange::LibraryPage(cat), out, err)) return 1;
  ReportStream(file, out, err) << "Wrote the page of " << platform::CountText(cat.ShowCount(), "show") << " on "
                               << platform::CountText(cat.TapesInUse(), "tape") << " to " << WrittenTo(file) << ".\n";
  return 0;
}

}  // namespace app
