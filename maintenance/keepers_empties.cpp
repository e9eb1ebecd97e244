// LIST keepers/empties: the tapes that hold keepers only, the tapes that hold
// any keeper, or the empty tapes.
#include "maintenance/keepers_empties.h"

#include "entry/tape_listing.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace maintenance {
namespace {

// One mark a tape in use, mark t - 1 for tape t.
using TapeMarks = std::string;

void Mark(TapeMarks& marks, int tape, char mark) {
  if (tape >= 1 && tape <= static_cast<int>(marks.size())) marks[static_cast<std::size_t>(tape - 1)] = mark;
}

// " 3 7 12": a blank before each tape that carries the mark.
std::string TapeList(const TapeMarks& marks, char mark) {
  std::string text;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] == mark) text += " " + platform::NumberText(static_cast<long long>(i + 1));
  }
  return text;
}

// Tapes with at least one show and only keepers on them.
std::string ExclusiveKeeperTapes(const core::Catalogue& cat) {
  TapeMarks marks(static_cast<std::size_t>(cat.TapesInUse()), '-');
  for (int tape = 1; tape <= cat.TapesInUse(); ++tape) {
    if (cat.IsEmptyTape(tape)) Mark(marks, tape, 'X');
  }
  for (const core::ShowRecord& record : cat.ShowTable()) {
    if (!record.IsVacant() && !record.IsKeeper()) Mark(marks, record.Tape(), 'X');
  }
  return TapeList(marks, '-');
}

std::string TapesWithKeepers(const core::Catalogue& cat) {
  TapeMarks marks(static_cast<std::size_t>(cat.TapesInUse()), '-');
  for (const core::ShowRecord& record : cat.ShowTable()) {
    if (record.IsKeeper()) Mark(marks, record.Tape(), '*');
  }
  return TapeList(marks, '*');
}

void ListKeepers(console::Console& con, const core::Catalogue& cat) {
  con.StandBy();
  std::string exclusive = ExclusiveKeeperTapes(cat);
  std::string keepers = TapesWithKeepers(cat);

  con.Cls();
  con.Locate(6, 4);
  if (exclusive.empty()) {
    con.ShowCentred("There are no exclusive keeper tapes.");
    con.PrintLine();
  } else {
    con.ShowCentred("The following tapes are");
    con.ShowCentred("exclusively keeper tapes:");
    con.PrintLine();
    con.ShowCentred(exclusive);
    for (int i = 0; i < 3; ++i) con.PrintLine();
  }
  con.ShowCentred("The following tapes contain keepers:");
  con.PrintLine();
  con.ShowCentred(keepers);
  con.WaitAnyKey();
}

}  // namespace

void ListKeepersEmpties(console::Console& con, core::Catalogue& cat) {
  con.Cls();
  con.Locate(3, 1);
  con.ShowCentred("Press F1 to list keepers,");
  con.PrintLine();
  con.ShowCentred(" or any other key to list empty tapes.");
  if (platform::keys::IsFunctionKey(con.ReadKey(), 1)) {
    ListKeepers(con, cat);
    return;
  }
  con.Cls();
  con.Locate(6, 1);
  entry::ListEmptyTapes(con, cat);
}

}  // namespace maintenance
