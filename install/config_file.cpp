// Writing RKCON.VID through the safe save.
#include "install/config_file.h"

#include "install/install.h"
#include "platform/system/safe_file.h"

namespace install {

// Builds the text of RKCON.VID and hands it to SaveFile. A failure comes back as one text, with
// any detail after a line break, where Install splits it into two screen rows.
std::string ConfigFileText(const std::string& word) { return word + "\r\n"; }

std::string WriteConfigFile(const platform::Drive& drive, const std::string& word) {
  platform::SaveResult result = platform::SaveFile(drive.Files(), drive.Resolve(kConfigFile), ConfigFileText(word));
  if (!result.ok) {
    return std::string(kConfigFile) + ": " + result.error + (result.detail.empty() ? "" : "\n" + result.detail);
  }
  return {};
}

}  // namespace install
