// The shared steps of --pdf and --html.
#include "app/export_file.h"

#include "exchange/output_file_refusal.h"
#include "platform/model/terminal_text.h"
#include "platform/system/safe_file.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {

bool ReadForExport(const std::filesystem::path& folder, const std::string& file, core::Catalogue& cat,
                   std::ostream& err) {
  if (std::string refused = exchange::OutputFileRefusal(folder, file); !refused.empty()) {
    err << "REELKP: " << refused << "\n";
    return false;
  }
  core::LoadReport report = session::LoadForBatch(folder, cat);
  if (!report.ok()) {
    err << session::CannotReadText(report, folder);
    return false;
  }
  return true;
}

bool SaveExport(const std::string& file, std::string_view bytes, std::ostream& err) {
  platform::SaveResult saved = platform::SaveFile(platform::SystemFileOps(), file, bytes);
  if (!saved.ok) err << "REELKP: cannot write " << platform::TerminalText(file) << ": " << saved.error << "\n";
  return saved.ok;
}

}  // namespace app
