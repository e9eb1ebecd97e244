// The hold of a command-line change on the catalogue of a folder: the folder
// lock for as long as the change runs, the files read and checked as a start
// checks them, and the safe save, which keeps the pair it replaces in the
// history as every save into the data folder does.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/catalogue.h"
#include "platform/system/devices.h"
#include "platform/system/folder_lock.h"
#include "session/save_history.h"

namespace session {

class CatalogueFolder {
 public:
  explicit CatalogueFolder(std::filesystem::path folder);
  ~CatalogueFolder();

  // Takes the folder lock; refused (saying why on err) while REELKP or
  // another change has the catalogue open.
  bool Lock(std::ostream& err);
  // Reads the catalogue into cat(); a damaged one is reported on err with
  // what a start would say.
  bool Read(std::ostream& err);

  core::Catalogue& cat() { return cat_; }
  const std::filesystem::path& folder() const { return folder_; }
  platform::Drive& drive() { return drive_; }

  // Writes VAR.DAT from cat(), dated today as an update of today would be,
  // through the safe save: the new file or the old one, never part of one.
  // Says why on err when it cannot.
  bool SaveCatalogue(std::ostream& err);
  // Replaces both files with these texts.
  bool SavePair(const std::string& var_dat, const std::string& counters, std::ostream& err);
  // The history entry the last save made of the pair it replaced, or empty.
  const std::optional<HistoryEntry>& kept() const { return kept_; }

 private:
  std::filesystem::path folder_;
  platform::Drive drive_;
  std::unique_ptr<platform::FolderLock> lock_;
  core::Catalogue cat_;
  std::optional<HistoryEntry> kept_;
};

}  // namespace session
