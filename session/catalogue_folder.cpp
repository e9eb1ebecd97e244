// Lock, read and save for the command-line changes.
#include "session/catalogue_folder.h"

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "platform/model/terminal_text.h"
#include "platform/system/file_pair.h"
#include "platform/system/safe_file.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"
#include "session/new_catalogue_files.h"
#include "session/save_history.h"

namespace session {
namespace {

// A save the history could not follow still stands; the user hears of it.
void TellHistoryWarning(const session::HistoryOutcome& history, std::ostream& err) {
  if (!history.warning.empty()) err << "REELKP: saved, but " << history.warning << "\n";
}

// The error comes first and the detail, when there is one, after a space. The text ends its own
// line, so a caller can append a sentence on the state the files are in, as both saves below do.
std::string Failed(const char* name, const platform::SaveResult& result) {
  std::string why = result.error;
  if (!result.detail.empty()) why += " " + result.detail;
  // It names the files and links on the way as they are.
  return std::string("REELKP: ") + name + " was not saved: " + platform::TerminalText(why, why.size()) + "\n";
}

}  // namespace

// The parameter is moved from at once, so drive_ is built from the member. This relies on folder_
// being declared before drive_ in the class, as members are initialised in that order.
CatalogueFolder::CatalogueFolder(std::filesystem::path folder) : folder_(std::move(folder)), drive_(folder_, folder_) {}

CatalogueFolder::~CatalogueFolder() = default;

bool CatalogueFolder::Lock(std::ostream& err) {
  // The paths of the data files go in beside the folder because the files may be links into
  // another folder, which can then be the busy one that LockRefusedText names.
  lock_ = std::make_unique<platform::FolderLock>(folder_, session::DataFilePaths(folder_));
  if (lock_->ok()) {
    if (!lock_->warning().empty()) err << "REELKP: " << lock_->warning() << ".\n";
    return true;
  }
  err << LockRefusedText(folder_, *lock_);
  // Dropped only after the refusal text has been made from it; a refused lock is not kept.
  lock_.reset();
  return false;
}

bool CatalogueFolder::Read(std::ostream& err) {
  // As a start does: an update of both files cut short is completed first.
  core::LoadReport report = session::FinishInterruptedUpdate(drive_);
  // Printed before the load, whose report replaces this one.
  for (const std::string& notice : report.notices) err << "REELKP: " << notice << ".\n";
  // Loading is tried only when the interrupted update could be finished. Otherwise cat_ stays as
  // it was, and the error below comes from the finishing step.
  if (report.ok()) report = session::LoadCatalogue(drive_, cat_);
  if (report.ok()) return true;
  err << CannotReadText(report, folder_);
  return false;
}

bool CatalogueFolder::SaveCatalogue(std::ostream& err) {
  // The date has to be set before VarDatText turns cat_ into the text to save. It stays set in
  // cat_ even when the save then fails.
  cat_.SetCurrentDate(session::TodaysDate());
  session::HistoryOutcome history;
  platform::SaveResult saved = session::SaveKeepingHistory(drive_, core::kVarFile, core::VarDatText(cat_), history);
  if (!saved.ok) {
    err << Failed(core::kVarFile, saved) << "The old " << core::kVarFile << " is unchanged.\n";
    return false;
  }
  kept_ = history.entry;
  TellHistoryWarning(history, err);
  if (!saved.warning.empty()) err << "REELKP: " << core::kVarFile << " was saved, but " << saved.warning << ".\n";
  return true;
}

// The texts go straight to disk and cat_ is not touched, so after a success cat() still holds what
// was there before the call.
bool CatalogueFolder::SavePair(const std::string& var_dat, const std::string& counters, std::ostream& err) {
  session::HistoryOutcome history;
  platform::PairResult saved = session::SavePairKeepingHistory(drive_, var_dat, counters, history);
  // Taken before the result is checked, as a save that fails with the pair pending has already
  // replaced VAR.DAT.
  kept_ = history.entry;
  if (!saved.result.ok) {
    // Only the value 2 names COUNTERS.DAT; any other names VAR.DAT. With failed at 2 and pending
    // set, the user reads that COUNTERS.DAT was not saved and that VAR.DAT is new, and the call
    // still returns false.
    const char* name = saved.failed == 2 ? core::kCounterFile : core::kVarFile;
    err << Failed(name, saved.result)
        << (saved.pending ? "VAR.DAT is new, and COUNTERS.DAT will be put beside it when REELKP next starts or saves.\n"
                          : "The old VAR.DAT and COUNTERS.DAT are unchanged.\n");
    return false;
  }
  TellHistoryWarning(history, err);
  if (!saved.result.warning.empty()) err << "REELKP: the pair was saved, but " << saved.result.warning << ".\n";
  return true;
}

}  // namespace session
