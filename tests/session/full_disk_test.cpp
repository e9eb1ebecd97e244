// UPDATE files on a real disk that is full or read-only: a clean failure that
// names the file and the reason and keeps the old file and the changes, and a
// save that works once there is room. The disks are small tmpfs mounts, which
// need root; without it these tests are skipped, saying why.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/data_files.h"
#include "platform/system/safe_file.h"
#include "session/save_history.h"
#include "session/update_files.h"
#include "tests/support/faulty_files.h"
#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"
#include "tools/demo_catalogue.h"

namespace {

namespace fs = std::filesystem;

// A tmpfs of 64 KiB mounted on a fresh folder for the test's life.
class SmallDisk {
 public:
  SmallDisk() {
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      error_ = std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (error_.empty()) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  bool Mounted() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const fs::path& path() const { return folder_.path(); }
  bool SetReadOnly(bool read_only) {
    unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (read_only ? MS_RDONLY : 0);
    return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", flags, "size=64k") == 0;
  }

 private:
  rktest::TempFolder folder_;
  std::string error_;
};

#define SKIP_UNLESS_MOUNTED(disk)                                            \
  if (!(disk).Mounted())                                                     \
  GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << (disk).Error() \
               << "); the tests of a full and a read-only disk need root"

// Fills the disk to the last byte, then frees `room` bytes of it.
void Fill(const fs::path& filler, std::size_t room) {
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  fs::resize_file(filler, fs::file_size(filler) - room);
}

struct DiskRig {
  explicit DiskRig(const fs::path& folder) : rig(folder) {
    rig.cat = tools::FullCatalogue("03/14/87");
    old_var = core::VarDatText(rig.cat);
    rktest::WriteFile(folder / "VAR.DAT", old_var);
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(rig.cat));
    rig.cat.SetCurrentDate("03/15/87");
    rig.cat.MarkChanged();
    rig.headless.drive.SetFiles(files);  // the system's calls, with temporary files of known names
  }
  // A failed save has said which file and why, and kept the old file and the changes.
  void ExpectRefused(const std::string& reason, const std::string& detail) {
    EXPECT_EQ(rig.Run("", session::UpdateFiles), rktest::Ended::kScriptExhausted);  // waits for a key
    rktest::ExpectScreen(rig, rktest::SaveRefusedRows(6, "VAR.DAT", reason, rktest::kChangesKept, detail));
    EXPECT_EQ(rig.cat.ChangedFlag(), 1);
    EXPECT_EQ(rktest::ReadFile(rig.headless.drive.CurrentFolder() / "VAR.DAT"), old_var);
    ExpectNoTemporaryFile();
  }
  void ExpectNoTemporaryFile() {
    for (const auto& entry : fs::directory_iterator(rig.headless.drive.CurrentFolder())) {
      EXPECT_FALSE(platform::IsTemporaryName(entry.path().filename().string(), "VAR.DAT")) << entry.path();
    }
  }
  void ExpectSaved() {
    EXPECT_EQ(rig.Run("", session::UpdateFiles), rktest::Ended::kReturned) << rig.Screen();
    EXPECT_FALSE(rig.cat.ChangedFlag());
    EXPECT_EQ(rktest::ReadFile(rig.headless.drive.CurrentFolder() / "VAR.DAT"), core::VarDatText(rig.cat));
    ExpectNoTemporaryFile();
  }

  rktest::FaultyFileOps files;
  rktest::Rig rig;
  std::string old_var;
};

TEST(FullDisk, TheSaveFailsCleanlyAndWorksOnceThereIsRoom) {
  SmallDisk disk;
  SKIP_UNLESS_MOUNTED(disk);
  DiskRig d(disk.path());
  // Room for part of the new file: the first write is short, the next finds no space.
  Fill(disk.path() / "filler", 8192);
  d.ExpectRefused("No space left on device", rktest::TemporaryDetail("writing", "VAR.DAT"));
  fs::remove(disk.path() / "filler");
  d.ExpectSaved();
}

// A nearly full disk with room for the save's own file but not for the copy
// the history keeps: the history alone does not stop the save; it lands, and
// row 25 says that the pair it replaced was not kept, and why.
TEST(FullDisk, ASaveThatHasRoomForItsOwnFileLandsAndTheMissingHistoryIsTold) {
  SmallDisk disk;
  SKIP_UNLESS_MOUNTED(disk);
  DiskRig d(disk.path());
  const std::size_t page = 4096, pages = (core::VarDatText(d.rig.cat).size() + page - 1) / page;
  Fill(disk.path() / "filler", pages * page);
  d.ExpectSaved();
  const auto& notices = d.rig.headless.display.notices;
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind(
                "Saved, but the pair it replaced was not kept: cannot write " + (disk.path() / "HISTORY").string(), 0),
            0u)
      << notices[0];
  EXPECT_NE(notices[0].find(": No space left on device."), std::string::npos) << notices[0];
  EXPECT_TRUE(session::ListHistory(disk.path()).empty());
  // With room again, the next save keeps its pair.
  fs::remove(disk.path() / "filler");
  d.rig.cat.MarkChanged();
  d.ExpectSaved();
  EXPECT_EQ(session::ListHistory(disk.path()).size(), 1u);
}

TEST(ReadOnlyFolder, TheSaveFailsCleanlyAndWorksOnceWritable) {
  if (::geteuid() != 0) {
    // Permissions stop everyone but root.
    rktest::TempFolder folder;
    DiskRig d(folder.path());
    fs::permissions(folder.path(), fs::perms(0555));
    d.ExpectRefused("Permission denied", rktest::TemporaryDetail("making", "VAR.DAT"));
    fs::permissions(folder.path(), fs::perms(0755));
    d.ExpectSaved();
    return;
  }
  SmallDisk disk;
  SKIP_UNLESS_MOUNTED(disk);
  DiskRig d(disk.path());
  ASSERT_TRUE(disk.SetReadOnly(true)) << std::strerror(errno);
  d.ExpectRefused("Read-only file system", "");
  ASSERT_TRUE(disk.SetReadOnly(false)) << std::strerror(errno);
  d.ExpectSaved();
}

}  // namespace
