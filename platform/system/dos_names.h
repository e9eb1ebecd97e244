// DOS file names on this system's folders: matched without regard to case,
// and the names of the files the programs keep on their disk.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace platform {

// The catalogue's two files and the display configuration file.
inline constexpr std::array<const char*, 3> kDataFileNames = {"VAR.DAT", "COUNTERS.DAT", "RKCON.VID"};

bool SameIgnoringCase(std::string_view a, std::string_view b);

// The data file name that the last part of path spells in any case
// ("counters.dat" gives "COUNTERS.DAT"), or nullptr for any other name.
const char* DataFileNamed(const std::filesystem::path& path);

}  // namespace platform
