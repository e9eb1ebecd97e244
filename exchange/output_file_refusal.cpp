// The refusal of an export's file that would overwrite the catalogue or stand
// in for one of its files.
#include "exchange/output_file_refusal.h"

#include <system_error>

#include "core/data_files.h"
#include "platform/system/devices.h"
#include "platform/system/dos_names.h"

namespace exchange {

std::string OutputFileRefusal(const std::filesystem::path& folder, const std::string& file) {
  // A slip of the keyboard must not overwrite the catalogue itself, nor make
  // a twin of a data file that a later start might read in its place.
  if (const char* data_file = platform::DataFileNamed(file))
    return file + " is named like the data file " + data_file + "; choose another name";
  platform::Drive drive(folder, folder);
  std::error_code ec;
  for (const char* name : {core::kVarFile, core::kCounterFile}) {
    if (std::filesystem::equivalent(file, drive.Resolve(name), ec))
      return file + " is the catalogue's " + name + "; choose another file";
  }
  return {};
}

}  // namespace exchange
