// BACKUP data: the catalogue written to, or read back from, the backup disk.
#pragma once

#include "console/console.h"
#include "core/catalogue.h"

namespace session {

void BackupData(console::Console& con, core::Catalogue& cat);

}  // namespace session
