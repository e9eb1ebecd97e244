// DOS file names on Linux folders: the drive prefix and case-insensitive matching.
#include "platform/system/drive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/system/dos_names.h"

namespace platform {

namespace {

// The folder a DOS name is in, its drive prefix taken off the name.
std::filesystem::path FolderOf(std::string_view& dos_name, const std::filesystem::path& current,
                               const std::filesystem::path& drive_a) {
  std::filesystem::path folder = current;
  if (dos_name.size() >= 2 && dos_name[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(dos_name[0])) == 'A') folder = drive_a;
    dos_name.remove_prefix(2);
  }
  return folder;
}

}  // namespace

std::vector<std::filesystem::path> Drive::Matches(std::string_view dos_name) const {
  const std::filesystem::path folder = FolderOf(dos_name, current_, drive_a_);
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), dos_name)) found.push_back(it->path());
  }
  // The order of a folder's entries is the filesystem's; the exact spelling
  // comes first, the rest by name.
  std::sort(found.begin(), found.end(), [dos_name](const auto& a, const auto& b) {
    bool a_exact = a.filename() == dos_name, b_exact = b.filename() == dos_name;
    return a_exact != b_exact ? a_exact : a.filename() < b.filename();
  });
  if (found.empty()) found.push_back(folder / std::string(dos_name));
  return found;
}

std::filesystem::path Drive::Resolve(std::string_view dos_name) const {
  // The exact spelling comes first among the matches: where it is there, the
  // folder need not be read.
  std::string_view name = dos_name;
  std::filesystem::path exact = FolderOf(name, current_, drive_a_) / std::string(name);
  struct stat st {};
  if (!name.empty() && name.find('/') == std::string_view::npos && files_->Lstat(exact.c_str(), &st) == 0) return exact;
  return Matches(dos_name).front();
}

bool Drive::Holds(std::string_view dos_name) const {
  struct stat st {};
  return files_->Lstat(Resolve(dos_name).c_str(), &st) == 0;
}

}  // namespace platform
