// BACKUP data: VAR.DAT and COUNTERS.DAT written into the folder that stands for
// the backup disk, or the program restarted on that folder to read them back.
// The drive holds the backup folder from the request to insert the backup disk
// until the user is asked for the Reelkeeper disk again (or, when reading, until
// the restart has read the files).
#include "session/backup.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/data_files.h"
#include "platform/model/keys.h"
#include "platform/model/row_notice.h"
#include "session/load_catalogue.h"
#include "session/update_files.h"

namespace session {
namespace {

// Puts the data folder back in the drive when the backup is left by an
// exception (the terminal gone while a key is awaited), so that the save on the
// way out goes where the catalogue is kept.
class BackupDiskInDrive {
 public:
  explicit BackupDiskInDrive(platform::Drive& drive) : drive_(drive) {}
  ~BackupDiskInDrive() {
    if (!kept_) drive_.RestoreHome();
  }
  BackupDiskInDrive(const BackupDiskInDrive&) = delete;
  BackupDiskInDrive& operator=(const BackupDiskInDrive&) = delete;
  // The restart reads the backup folder, and puts the data folder back itself.
  void KeepForTheRestart() { kept_ = true; }

 private:
  platform::Drive& drive_;
  bool kept_ = false;
};

// The folder that stands for the backup disk, on a row of its own, shortened
// to fit as the printer's notices are.
void ShowFolder(console::Console& con, const std::filesystem::path& folder) {
  con.ShowCentred(platform::FitOnRow(folder.string(), platform::kColumns - 1));
}

// The backup folder named, why it cannot be used, that nothing has been
// written or read, and what to do; a key returns.
void ShowBackupFolderRefused(console::Console& con, const std::filesystem::path& folder, const char* why,
                             const char* advice) {
  con.Cls();
  con.Locate(5, 1);
  con.ShowCentred("The back-up folder");
  ShowFolder(con, folder);
  con.ShowCentred(why);
  con.PrintLine();
  con.ShowCentred("Nothing has been written or read.");
  con.ShowCentred(advice);
  con.WaitAnyKey();
}

// A file, or a path inside one, stands for no disk: nothing can be written
// into it or read from it.
bool IsNoFolder(platform::FileOps& files, const std::filesystem::path& folder) {
  struct stat st {};
  if (files.Stat(folder.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  return errno == ENOTDIR;
}

// The backup folder and those above it that are missing, made through the
// drive's file calls; one that cannot be made shows as a failed save.
void MakeFolders(platform::FileOps& files, const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> missing;
  struct stat st {};
  for (std::filesystem::path at = folder; !at.empty() && files.Stat(at.c_str(), &st) != 0 && errno == ENOENT;
       at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (files.Mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return;
  }
}

// The disk exchange screen; from here on the backup folder is in the drive,
// locked for the whole backup or its reading, so that a second REELKP cannot
// write or read it meanwhile. Returns false, having said so, when it is no
// folder or another REELKP holds it.
bool InsertBackupDisk(console::Console& con, const char* request) {
  const std::filesystem::path folder = con.drive().BackupFolder();
  if (IsNoFolder(con.drive().Files(), folder)) {
    ShowBackupFolderRefused(con, folder, "is not a folder.", "Move the file away, or name a folder in RK_BACKUP_DIR.");
    return false;
  }
  platform::Drive disk(folder, folder);
  auto lock = std::make_shared<platform::FolderLock>(
      folder, std::vector<std::filesystem::path>{disk.Resolve(core::kVarFile), disk.Resolve(core::kCounterFile)},
      platform::FolderLock::Held::kShared);
  if (lock->held_elsewhere()) {
    // Another REELKP is making or reading a backup there, or has its catalogue open there.
    ShowBackupFolderRefused(con, lock->busy_folder(), "is in use by another REELKP just now.",
                            "Try again when the other REELKP is done with it.");
    return false;
  }
  con.Cls();
  con.Locate(5, 1);
  con.ShowCentred("Remove the Reelkeeper disk");
  con.PrintLine();
  con.ShowCentred(request);
  con.PrintLine();
  con.ShowCentred("your back-up file.");
  con.PrintLine();
  ShowFolder(con, folder);
  // A folder that cannot be locked at all (it is missing) shows when it is used.
  con.drive().SetCurrentFolder(folder, lock->ok() ? lock : nullptr);
  con.WaitAnyKey();
  return true;
}

void CreateBackup(console::Console& con, core::Catalogue& cat) {
  MakeFolders(con.drive().Files(), con.drive().BackupFolder());
  BackupDiskInDrive exchange(con.drive());
  if (!InsertBackupDisk(con, "and insert a formatted disk for")) return;
  // Only the backup receives the catalogue: whatever the data folder still
  // lacks must be written there by the next update or the exit.
  con.Cls();
  WriteBackup(con, cat);
  con.Cls();
  con.Locate(9, 1);
  con.ShowCentred("Replace the Reelkeeper disk.");
  con.PrintLine();
  ShowFolder(con, con.drive().BackupFolder());
  con.drive().RestoreHome();
  con.WaitAnyKey();
}

// Says why the folder in the drive holds no backup that can be read, and that
// nothing has changed; waits for a key.
void ShowUnreadableBackup(console::Console& con, const core::LoadReport& report) {
  constexpr std::size_t kMostShown = 3;
  con.Cls();
  con.Locate(5, 1);
  con.ShowCentred("There is no back-up that can be read in");
  ShowFolder(con, con.drive().CurrentFolder());
  con.PrintLine();
  for (std::size_t i = 0; i < report.problems.size() && i < kMostShown; ++i) {
    for (const std::string& row : platform::BrokenIntoRows(report.problems[i].Text(), platform::kColumns - 1)) {
      con.ShowCentred(row);
    }
  }
  if (report.problems.size() > kMostShown) {
    con.ShowCentred("and " + std::to_string(report.problems.size() - kMostShown) + " more problems.");
  }
  con.PrintLine();
  con.ShowCentred("Nothing has been read: the catalogue is as it was.");
  con.ShowCentred("Replace the Reelkeeper disk.");
  con.WaitAnyKey();
}

// The restart that reads the backup discards the catalogue in memory, unsaved
// changes included, so the backup is read once first: a folder that holds none
// that can be read is reported here and nothing is lost.
void ReadBackup(console::Console& con, core::Catalogue& cat) {
  BackupDiskInDrive exchange(con.drive());
  if (!InsertBackupDisk(con, "and insert the disk containing")) return;
  core::Catalogue backup;
  core::LoadReport report = FinishInterruptedUpdate(con.drive());
  if (report.ok()) report = LoadCatalogue(con.drive(), backup);
  if (!report.ok()) {
    ShowUnreadableBackup(con, report);
    return;
  }
  con.Cls();
  cat.SetReloadPending(true);
  exchange.KeepForTheRestart();
}

}  // namespace

void BackupData(console::Console& con, core::Catalogue& cat) {
  con.Cls();
  con.PrintAt(5, 25, "Do you wish to:");
  con.PrintAt(9, 30, "F1. Create a backup, or");
  con.Locate(11, 30);
  con.PrintLine("F3. Read a backup?");
  con.Locate(14, 1);
  con.ShowCentred("(Press any other key to return)");
  std::string key = con.ReadKey();
  if (platform::keys::IsFunctionKey(key, 1)) {
    CreateBackup(con, cat);
  } else if (platform::keys::IsFunctionKey(key, 3)) {
    ReadBackup(con, cat);
  }
}

}  // namespace session
