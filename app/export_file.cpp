// The shared steps of --pdf and --html.
#include "app/export_file.h"

#include "exchange/output_file_refusal.h"
#include "platform/model/terminal_text.h"
#include "platform/system/safe_file.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {

// Gives the PDF and page exports their common beginning and end. ReadForExport refuses an
// unsuitable file name before it spends time on loading the catalogue; the command then builds its
// bytes, SaveExport writes them, and ReportStream and WrittenTo serve the closing message. All
// four treat the name "-" as the standard output, which sends the message to err so that it cannot
// mix with the exported bytes.
bool ReadForExport(const std::filesystem::path& folder, const std::string& file, core::Catalogue& cat,
                   std::ostream& err) {
  // "-" is the standard output, which no refusal of a file's name concerns.
  const std::string refused = file == "-" ? std::string() : exchange::OutputFileRefusal(folder, file);
  if (!refused.empty()) {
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

bool SaveExport(const std::string& file, std::string_view bytes, std::ostream& out, std::ostream& err) {
  if (file == "-") {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when they leave, so the flush must come before the stream's
    // state is tested.
    out.flush();
    if (!out.good()) err << "REELKP: cannot write the standard output\n";
    return out.good();
  }
  platform::SaveResult saved = platform::SaveFile(platform::SystemFileOps(), file, bytes);
  if (!saved.ok) err << "REELKP: cannot write " << platform::TerminalText(file) << ": " << saved.error << "\n";
  return saved.ok;
}

std::ostream& ReportStream(const std::string& file, std::ostream& out, std::ostream& err) {
  return file == "-" ? err : out;
}

std::string WrittenTo(const std::string& file) {
  return file == "-" ? "the standard output" : platform::TerminalText(std::filesystem::absolute(file).string());
}

}  // namespace app
