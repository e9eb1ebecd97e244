// A new, empty catalogue, for a first start.
#include "core/new_catalogue.h"

#include <ctime>
#include <system_error>

#include "core/counter_table.h"
#include "core/data_files.h"
#include "platform/model/number_text.h"
#include "platform/system/devices.h"
#include "platform/system/file_pair.h"

namespace core {
namespace {

// Title phrases for F3 to F8, then the four category names and their tags.
const std::array<std::string, kLabels> kDefaultLabels = {
    " (film)",    " - episode ",     " Part 1", " Part 2", " (repeat)", " (live)", "Films",
    "Television", "Music and stage", "Keepers", "FILM",    "TV",        "MUSIC",   "KEEPER",
};

}  // namespace

std::string TodaysDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return platform::TwoDigitText(local.tm_mon + 1) + "/" + platform::TwoDigitText(local.tm_mday) + "/" +
         platform::TwoDigitText(local.tm_year % 100);
}

Catalogue EmptyCatalogue(int tapes, int capacity, const std::string& today) {
  Catalogue cat(tapes, capacity, today, kDefaultLabels);
  BuildCounterTable(cat, 4369, CounterType::A);
  return cat;
}

std::string NewCatalogue(const std::filesystem::path& folder, int tapes, int capacity) {
  return SaveNewCatalogue(folder, EmptyCatalogue(tapes, capacity, TodaysDate()));
}

std::string SaveNewCatalogue(const std::filesystem::path& folder, const Catalogue& cat) {
  platform::Drive drive(folder, folder);
  for (const char* name : {kVarFile, kCounterFile}) {
    std::error_code ec;
    std::filesystem::path path = drive.Resolve(name);
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
      return path.filename().string() + " already exists in " + folder.string() + "; nothing was written";
    }
  }
  // Both files as a pair: an interruption leaves neither or, with the record
  // that the next start completes, both.
  platform::PairResult saved =
      platform::SavePair(drive.Files(), folder / kPairRecord, drive.Resolve(kVarFile), VarDatText(cat),
                         drive.Resolve(kCounterFile), CounterFileText(cat));
  if (saved.result.ok) return {};
  std::string failed = saved.failed == 1 ? kVarFile : saved.failed == 2 ? kCounterFile : kPairRecord;
  std::string problem = failed + " could not be written: " + saved.result.error;
  if (saved.pending) problem += "; VAR.DAT is in place, and REELKP puts COUNTERS.DAT beside it when it next starts";
  return problem;
}

}  // namespace core
