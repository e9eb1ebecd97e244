// DOS file names on Linux folders: the drive prefix and case-insensitive matching.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/system/devices.h"

namespace platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::filesystem::path Drive::Resolve(std::string_view dos_name) const {
  std::filesystem::path folder = current_;
  if (dos_name.size() >= 2 && dos_name[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(dos_name[0])) == 'A') folder = drive_a_;
    dos_name.remove_prefix(2);
  }
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, dos_name)) return it->path();
  }
  return folder / std::string(dos_name);
}

}  // namespace platform
