// Taking back a day's work: the restore of a kept pair.
#include "app/restore_pair.h"

#include <fstream>
#include <sstream>

#include "core/catalogue_reader.h"
#include "core/data_files.h"
#include "session/catalogue_folder.h"
#include "session/load_catalogue.h"
#include "session/save_history.h"

namespace app {
namespace {

bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return !in.bad();
}

}  // namespace

int RestorePair(const std::filesystem::path& folder, int number, std::ostream& out, std::ostream& err) {
  session::CatalogueFolder catalogue(folder);
  if (!catalogue.Lock(err)) return 1;
  // An update cut short is completed first, so that the pair kept in the history is a whole one.
  session::FinishInterruptedUpdate(catalogue.drive());
  std::vector<session::HistoryEntry> entries = session::ListHistory(folder);
  if (number < 1 || static_cast<std::size_t>(number) > entries.size()) {
    err << "REELKP: there is no kept pair " << number << "; " << entries.size()
        << (entries.size() == 1 ? " is" : " are") << " kept (REELKP --history lists them). Nothing was changed.\n";
    return 1;
  }
  const session::HistoryEntry& entry = entries[static_cast<std::size_t>(number - 1)];
  const std::string when = session::ShownTime(entry.stamp);

  // The kept files as they are, checked as a start checks them, before anything is replaced.
  std::string var_dat, counters;
  core::LoadReport report;
  if (!ReadText(entry.folder / core::kVarFile, var_dat))
    report.problems.push_back({core::kVarFile, 0, "the file is missing or cannot be read"});
  if (!ReadText(entry.folder / core::kCounterFile, counters))
    report.problems.push_back({core::kCounterFile, 0, "the file is missing or cannot be read"});
  core::Catalogue cat;
  if (report.ok()) report = core::ReadCatalogue(var_dat, counters, cat);
  if (!report.ok()) {
    err << "REELKP: the pair kept at " << when << " (" << entry.folder.string()
        << ") is not a sound catalogue; nothing was changed.\n"
        << report.Text();
    return 1;
  }
  if (!catalogue.SavePair(var_dat, counters, err)) return 1;
  out << "The catalogue is the pair kept at " << when << " again: " << cat.ShowCount() << " shows on "
      << cat.TapesInUse() << " tapes, last updated " << cat.CurrentDate() << ".\n";
  if (!catalogue.kept().empty()) out << "The pair it replaced is kept as pair 1 (REELKP --history lists them).\n";
  return 0;
}

}  // namespace app
