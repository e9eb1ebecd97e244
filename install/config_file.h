// RKCON.VID: one line, the word and CR LF, replacing any earlier file.
#pragma once

#include <string>

#include "platform/system/devices.h"

namespace install {

// The file's exact bytes.
std::string ConfigFileText(const std::string& word);

// Writes RKCON.VID in the drive's current folder; returns an empty text or why
// the file could not be written (an earlier file is then left as it was):
// the reason, and on a second line what was being done, when that is known.
std::string WriteConfigFile(const platform::Drive& drive, const std::string& word);

}  // namespace install
