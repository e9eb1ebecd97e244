// Wires each command into its menu slot.
#include "app/command_table.h"

#include "entry/create_entry.h"
#include "entry/find_space.h"
#include "maintenance/add_subtract_tapes.h"
#include "maintenance/change_entry.h"
#include "maintenance/counter_translation.h"
#include "maintenance/keepers_empties.h"
#include "maintenance/reset_counters.h"
#include "maintenance/reset_shorthand.h"
#include "maintenance/switch_tapes.h"
#include "reports/delete_entry.h"
#include "reports/examine_tapes.h"
#include "reports/list_entries.h"
#include "reports/locate_entry.h"
#include "reports/status_report.h"
#include "session/menus.h"

namespace app {

// Fills a fresh table with the function behind each menu digit, one array for the control menu and
// one for the auxiliary menu. The index is the digit, so both run from 1 to 7 and slot 0 is not
// set here. No command is called while the table is built; main hands the result to
// session::StartUp. Moving a function to another index changes the digit that starts it.
session::CommandTable BuildCommandTable() {
  session::CommandTable t;
  t.control[1] = reports::ListEntries;
  t.control[2] = entry::FindSpace;
  t.control[3] = entry::CreateEntry;
  t.control[4] = reports::DeleteEntry;
  t.control[5] = reports::LocateEntry;
  t.control[6] = reports::ExamineTapes;
  t.control[7] = reports::StatusReport;
  t.auxiliary[1] = maintenance::ChangeEntry;
  t.auxiliary[2] = maintenance::ResetShorthand;
  t.auxiliary[3] = maintenance::CounterTranslation;
  t.auxiliary[4] = maintenance::SwitchTapes;
  t.auxiliary[5] = maintenance::ListKeepersEmpties;
  t.auxiliary[6] = maintenance::ResetCounters;
  t.auxiliary[7] = maintenance::AddSubtractTapes;
  return t;
}

}  // namespace app
