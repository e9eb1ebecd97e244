// A new, empty catalogue written into a folder as a pair, and today's date
// from the system clock.
#include "session/new_catalogue_files.h"

#include <ctime>
#include <system_error>

#include "core/data_files.h"
#include "core/new_catalogue.h"
#include "platform/model/number_text.h"
#include "platform/system/devices.h"
#include "platform/system/file_pair.h"

namespace session {

std::string TodaysDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return platform::TwoDigitText(local.tm_mon + 1) + "/" + platform::TwoDigitText(local.tm_mday) + "/" +
         platform::TwoDigitText(local.tm_year % 100);
}

std::string NewCatalogue(const std::filesystem::path& folder, int tapes, int capacity) {
  return SaveNewCatalogue(folder, core::EmptyCatalogue(tapes, capacity, TodaysDate()));
}

std::string SaveNewCatalogue(const std::filesystem::path& folder, const core::Catalogue& cat) {
  platform::Drive drive(folder, folder);
  for (const char* name : {core::kVarFile, core::kCounterFile}) {
    if (drive.Holds(name)) {
      return drive.Resolve(name).filename().string() + " already exists in " + folder.string() +
             "; nothing was written";
    }
  }
  // Both files as a pair: an interruption leaves neither or, with the record
  // that the next start completes, both.
  platform::PairResult saved =
      platform::SavePair(drive.Files(), folder / core::kPairRecord, drive.Resolve(core::kVarFile),
                         core::VarDatText(cat), drive.Resolve(core::kCounterFile), core::CounterFileText(cat));
  if (saved.result.ok) return {};
  std::string failed = saved.failed == 1 ? core::kVarFile : saved.failed == 2 ? core::kCounterFile : core::kPairRecord;
  std::string problem = failed + " could not be written: " + saved.result.error;
  if (saved.pending) problem += "; VAR.DAT is in place, and REELKP puts COUNTERS.DAT beside it when it next starts";
  return problem;
}

}  // namespace session
