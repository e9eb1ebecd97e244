// RESET counters: calibrates the counter readings from the reading at the end
// of a tape and the recorder's counter type, and writes COUNTERS.DAT at once.
#include "maintenance/reset_counters.h"

#include "core/counter_table.h"
#include "core/data_files.h"
#include "maintenance/counter_answer.h"
#include "platform/model/number_text.h"
#include "session/update_files.h"

namespace maintenance {
namespace {

void ShowInstructions(console::Console& con) {
  con.Cls();
  con.Locate(5, 1);
  const char* lines[] = {"In order to reset the counters,",        "  it will be necessary for you to set",
                         " the counters on your machine to zero,", "  Insert a rewound tape, FAST-FORWARD",
                         "  it to the very end, and take note of", "the counter number at the end."};
  for (const char* line : lines) {
    con.ShowCentred(line);
    if (line != lines[5]) con.PrintLine();
  }
  con.ShowCentred("Enter '0' to return to the menu.");
}

// The end-of-tape reading, 100 to 9999, or 0 when the user leaves.
int AskEndReading(console::Console& con) {
  for (;;) {
    ShowInstructions(con);
    con.Locate(19, 30);
    std::string answer = con.LineInput("What is the number");
    if (!IsCounterAnswer(answer)) continue;
    int reading = static_cast<int>(platform::NumberValue(answer));
    if (reading == 0 || reading >= 100) return reading;
  }
}

// A choice of two keys: the cursor the reading's question showed is hidden.
core::CounterType AskCounterType(console::Console& con) {
  con.Cls();
  con.HideCursor();
  con.PrintAt(4, 25, "Do you have-");
  con.PrintAt(10, 28, "1. Type A counters");
  con.PrintAt(13, 28, "2. Type B counters");
  con.Locate(19, 1);
  con.ShowCentred("(See manual for explanation)");
  for (;;) {
    std::string key = con.ReadKey();
    if (key == "1") return core::CounterType::A;
    if (key == "2") return core::CounterType::B;
  }
}

}  // namespace

void ResetCounters(console::Console& con, core::Catalogue& cat) {
  int reading = AskEndReading(con);
  if (reading == 0) return;
  core::CounterType type = AskCounterType(con);
  con.StandBy();
  core::BuildCounterTable(cat, reading, type);
  // A failed save says why, waits for a key and leaves the readings pending.
  session::WriteCounterFile(con, cat);
}

}  // namespace maintenance
