// What REELKP says of a folder whose catalogue it cannot read or lock, for
// the command line and the start alike.
#pragma once

#include <filesystem>
#include <string>

#include "core/data_files.h"
#include "platform/system/folder_lock.h"

namespace session {

// What REELKP says when it cannot read the catalogue in folder, at start-up
// and before an export alike. Where neither data file exists it says that
// there is no catalogue there yet and how to start one.
std::string CannotReadText(const core::LoadReport& report, const std::filesystem::path& folder);

// That there is no catalogue in folder and how to start one; empty when
// either data file is there.
std::string NoCatalogueText(const std::filesystem::path& folder);

// What REELKP says when the folder lock is refused.
std::string LockRefusedText(const std::filesystem::path& folder, const platform::FolderLock& lock);

}  // namespace session
