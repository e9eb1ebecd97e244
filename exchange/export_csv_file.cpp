// The CSV export as a command: the catalogue read as a batch mode reads it,
// the target checked, the text written whole.
#include "exchange/export_csv_file.h"

#include <sstream>

#include "core/catalogue.h"
#include "core/data_files.h"
#include "exchange/csv_export.h"
#include "exchange/output_file_refusal.h"
#include "platform/system/file_write.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace exchange {

int ExportCsvFile(const std::filesystem::path& folder, const std::string& file, std::ostream& out, std::ostream& err,
                  platform::FileOps& files) {
  core::Catalogue cat;
  core::LoadReport report = session::LoadForBatch(folder, cat);
  if (!report.ok()) {
    err << session::CannotReadText(report, folder);
    return 1;
  }
  if (file == "-") {
    ExportCsv(cat, out);
    return out.good() ? 0 : 1;
  }
  if (std::string refused = OutputFileRefusal(folder, file); !refused.empty()) {
    err << "REELKP: " << refused << "\n";
    return 1;
  }
  std::ostringstream csv;
  ExportCsv(cat, csv);
  std::string problem = platform::WriteWholeFile(files, file, csv.str());
  if (!problem.empty()) {
    err << "REELKP: cannot write " << file << ": " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace exchange
