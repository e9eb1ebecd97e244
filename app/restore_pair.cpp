// Taking back a day's work: the restore of a kept pair.
#include "app/restore_pair.h"

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "session/catalogue_folder.h"
#include "session/load_catalogue.h"
#include "session/save_history.h"

namespace app {

int RestorePair(const std::filesystem::path& folder, int number, std::ostream& out, std::ostream& err) {
  session::CatalogueFolder catalogue(folder);
  if (!catalogue.Lock(err)) return 1;
  // An update cut short is completed first, so that the pair kept in the history is a whole one.
  session::FinishInterruptedUpdate(catalogue.drive());
  std::vector<session::HistoryEntry> entries = session::ListHistory(folder);
  if (number < 1 || static_cast<std::size_t>(number) > entries.size()) {
    err << "REELKP: there is no kept pair " << number << "; " << entries.size()
        << (entries.size() == 1 ? " is" : " are") << " kept (REELKP --history lists them). Nothing was changed.\n";
    if (std::string refused = session::HistoryRefusal(folder, platform::SystemFileOps()); !refused.empty())
      err << "REELKP: " << refused << ".\n";
    return 1;
  }
  const session::HistoryEntry& entry = entries[static_cast<std::size_t>(number - 1)];
  const std::string when = session::ShownTime(entry.stamp);

  // The kept files read and checked as a start reads and checks the data
  // files, before anything is replaced; what is written is what was checked.
  core::Catalogue cat;
  core::LoadReport report = session::LoadKeptPair(entry, cat, catalogue.drive().Files());
  if (!report.ok()) {
    err << "REELKP: the pair kept at " << when << " (" << platform::TerminalText(entry.Place())
        << ") is not a sound catalogue; nothing was changed.\n"
        << report.Text();
    return 1;
  }
  if (!catalogue.SavePair(core::VarDatText(cat), core::CounterFileText(cat), err)) return 1;
  out << "The catalogue is the pair kept at " << when << " again: " << cat.ShowCount() << " shows on "
      << cat.TapesInUse() << " tapes, last updated " << cat.CurrentDate() << ".\n";
  if (catalogue.kept()) out << "The pair it replaced is kept as pair 1 (REELKP --history lists them).\n";
  return 0;
}

}  // namespace app
