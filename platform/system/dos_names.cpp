// Names without regard to case.
#include "platform/system/dos_names.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

// Compares names byte by byte in upper case, and with that finds the listed data file a path
// names.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

const char* DataFileNamed(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  for (const char* data_file : kDataFileNames) {
    // Returns the table's own spelling, not the path's, so the pointer stays valid after the call.
    if (SameIgnoringCase(name, data_file)) return data_file;
  }
  return nullptr;
}

}  // namespace platform
