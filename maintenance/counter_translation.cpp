// PERFORM counter translation: the counter reading at a time on the tape, and
// the time at which a counter reading falls.
#include "maintenance/counter_translation.h"

#include "core/time_text.h"
#include "entry/time_entry.h"
#include "maintenance/counter_answer.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace maintenance {
namespace {

// A menu: the cursor is hidden, also after a refused counter number left it shown.
void ShowTranslationMenu(console::Console& con) {
  con.Cls();
  con.HideCursor();
  con.PrintAt(5, 19, "Press:");
  con.PrintAt(8, 21, "F1 to find the counter number");
  con.PrintAt(9, 24, "equalling a specific time");
  con.PrintAt(10, 24, "on a tape, or");
  con.PrintAt(13, 21, "F3 to find the time equivalent");
  con.PrintAt(14, 24, "to specific counter number.");
  con.PrintAt(17, 21, "F5 to return to Auxiliary Menu.");
  con.PrintAt(24, 6, "NOTE: Counter numbers are calculated from the beginning of the tape.");
}

// Asks until the time fits on the tape, then reads the counter straight from the table, with the
// time's slots as the index.
void TimeToCounter(console::Console& con, const core::Catalogue& cat) {
  // The prompt stands at row 10 the first time and at row 8 after a time that was too long.
  int prompt_row = 10;
  entry::TimeEntry time;
  for (;;) {
    con.Cls();
    con.Locate(prompt_row, 1);
    entry::ShowTimePrompt(con);
    con.Locate(5, 19);
    time = entry::EnterTime(con, cat);
    // Keeps the index into CounterTable at or below the last entry, TapeCapacity.
    if (time.slots <= cat.TapeCapacity()) break;
    prompt_row = 8;
  }
  con.Cls();
  con.Locate(5, 24);
  con.PrintLine("The counter number for " + time.clock);
  con.PrintLine();
  con.ShowCentred("is approximately " + platform::NumberText(cat.CounterTable(time.slots)) + ".");
  con.WaitAnyKey();
}

void CounterToTime(console::Console& con, const core::Catalogue& cat) {
  con.Cls();
  con.Locate(10, 28);
  std::string answer = con.LineInput("Enter counter number:");
  // A malformed answer goes back to the menu without a message. Past this check the value is 0 to
  // 9999, so the conversion to int cannot overflow.
  if (!IsCounterAnswer(answer)) return;
  int counter = static_cast<int>(platform::NumberValue(answer));
  CounterPlace place = FindCounter(cat, counter);

  con.Cls();
  con.Locate(8, 1);
  std::string counter_line = "Counter number " + platform::NumberText(counter);
  switch (place.kind) {
    case CounterPlace::kExact:
      con.ShowCentred(counter_line + " appears");
      con.ShowCentred("at approximately " + core::ClockText(place.mark) + ".");
      break;
    // Mark 0 gives the stretch from the start of the tape to mark 1. FindCounter reports kBetween
    // from the loop only below TapeCapacity, so mark + 1 is still on the tape.
    case CounterPlace::kBetween:
      con.ShowCentred(counter_line + " appears");
      con.Locate(con.Row(), 24);
      con.PrintLine("somewhere between " + core::ClockText(place.mark) + " and " + core::ClockText(place.mark + 1) +
                    ".");
      break;
    case CounterPlace::kBeyondEnd:
      con.ShowCentred(counter_line + " lies beyond");
      con.ShowCentred("the end of the tape, which reads " + platform::NumberText(cat.CounterTable(cat.TapeCapacity())) +
                      " at " + core::ClockText(cat.TapeCapacity()) + ".");
      break;
  }
  con.WaitAnyKey();
}

}  // namespace

// Scans the marks upwards, so the earliest of several equal entries wins. With entries 40, 75 and
// 105 and a capacity of 3, a reading of 10 is between marks 0 and 1, 75 is exactly mark 2, 90 is
// between marks 2 and 3, and 120 is beyond the end.
CounterPlace FindCounter(const core::Catalogue& cat, int counter) {
  auto entry = [&cat](int mark) { return cat.CounterTable(mark); };
  // The loop compares neighbouring entries from mark 1 on, so a reading below the first entry has
  // to be caught here.
  if (counter < entry(1)) return {CounterPlace::kBetween, 0};
  for (int mark = 1; mark <= cat.TapeCapacity(); ++mark) {
    if (entry(mark) == counter) return {CounterPlace::kExact, mark};
    // The capacity test comes first, so that entry(mark + 1) is not read past the end of the tape.
    if (mark < cat.TapeCapacity() && entry(mark) < counter && entry(mark + 1) > counter) {
      return {CounterPlace::kBetween, mark};
    }
  }
  // Getting here means that no entry equals or exceeds the reading, the last one included.
  return {CounterPlace::kBeyondEnd, cat.TapeCapacity()};
}

// Both translations come back to a freshly drawn menu; F5 is the way out.
void CounterTranslation(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    ShowTranslationMenu(con);
    std::string key;
    // Other keys are dropped without redrawing the menu.
    do {
      key = con.ReadKey();
    } while (!platform::keys::IsFunctionKey(key, 1) && !platform::keys::IsFunctionKey(key, 3) &&
             !platform::keys::IsFunctionKey(key, 5));
    if (platform::keys::IsFunctionKey(key, 5)) return;
    if (platform::keys::IsFunctionKey(key, 1)) {
      TimeToCounter(con, cat);
    } else {
      // The wait above lets through F1, F3 and F5 only, so this is F3.
      CounterToTime(con, cat);
    }
  }
}

}  // namespace maintenance
