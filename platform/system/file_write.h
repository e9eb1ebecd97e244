// A file written whole in place, for a file the user names outside the data
// folder (an export), which may be a pipe or a device and so cannot be
// replaced by a rename as the safe save does.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/safe_file.h"

namespace platform {

// Creates or empties the file and writes bytes into it through ops; an empty
// text, or why not ("No space left on device").
std::string WriteWholeFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
