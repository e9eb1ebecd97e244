// BACKUP data. Not built yet: returns at once.
#include "core/backup.h"

namespace core {

void BackupData(console::Console&, Catalogue&) {}

}  // namespace core
