// Writing RKCON.VID.
#include "install/config_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "install/install.h"

namespace install {

std::string ConfigFileText(const std::string& word) { return word + "\r\n"; }

std::string WriteConfigFile(const platform::Drive& drive, const std::string& word) {
  std::filesystem::path path = drive.Resolve(kConfigFile);
  std::filesystem::path temporary = path;
  temporary += ".new";
  std::string text = ConfigFileText(word);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "cannot write " + path.string() + ": " + std::strerror(errno);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return "cannot replace " + path.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace install
