// REELKP --html: the catalogue read as an export reads it, the page saved.
#include "app/html_command.h"

#include "core/show_sort.h"
#include "exchange/html_page.h"
#include "exchange/output_file_refusal.h"
#include "platform/system/safe_file.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {

int HtmlCommand(const std::filesystem::path& folder, const std::string& file, std::ostream& out, std::ostream& err) {
  if (std::string refused = exchange::OutputFileRefusal(folder, file); !refused.empty()) {
    err << "REELKP: " << refused << "\n";
    return 1;
  }
  core::Catalogue cat;
  core::LoadReport report = session::LoadForBatch(folder, cat);
  if (!report.ok()) {
    err << session::CannotReadText(report, folder);
    return 1;
  }
  cat.SortShowTable(core::SortOrder::kByTape);
  platform::SaveResult saved = platform::SaveFile(platform::SystemFileOps(), file, exchange::LibraryPage(cat));
  if (!saved.ok) {
    err << "REELKP: cannot write " << file << ": " << saved.error << "\n";
    return 1;
  }
  out << "Wrote the page of " << cat.ShowCount() << " shows on " << cat.TapesInUse() << " tapes to "
      << std::filesystem::absolute(file).string() << ".\n";
  return 0;
}

}  // namespace app
