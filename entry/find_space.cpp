// FIND space: asks for a length, finds the closest free run with the search over
// the SlotMaps, reports it with its tape, and records shows into it through
// CREATE entries in FindMode.
#include "entry/find_space.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "core/show_sort.h"
#include "core/time_text.h"
#include "entry/check_room.h"
#include "entry/create_entry.h"
#include "entry/tape_listing.h"
#include "entry/time_entry.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"
#include "session/ensure_sort_order.h"

namespace entry {

std::string GapPattern(int size) { return "X" + std::string(static_cast<std::size_t>(size), '-') + "X"; }

void NextGap(const core::Catalogue& cat, const std::string& pattern, int& search_tape, int& search_pos) {
  std::size_t from = static_cast<std::size_t>(search_pos);
  for (int t = search_tape < 0 ? 0 : search_tape; t <= core::MaxTapes; ++t, from = 0) {
    std::size_t at = cat.TapeTable()[static_cast<std::size_t>(t)].find(pattern, from);
    if (at != std::string::npos) {
      search_tape = t;
      search_pos = static_cast<int>(at) + 1;
      return;
    }
  }
  search_tape = -1;
  search_pos = 0;
}

namespace {

// The lengths of the free runs on the tapes in use. A size with no run of its
// own there cannot match on those tapes, so the searches pass over it instead
// of looking through every tape for it.
std::bitset<100> FreeRunSizes(const core::Catalogue& cat) {
  std::bitset<100> sizes;
  for (int t = 1; t <= cat.TapesInUse(); ++t) {
    const std::string& record = cat.TapeTable()[static_cast<std::size_t>(t)];
    std::size_t run = 0;
    for (int slot = 1; slot <= cat.TapeCapacity() + 1 && slot < static_cast<int>(record.size()); ++slot) {
      if (record[static_cast<std::size_t>(slot)] == '-') {
        ++run;
      } else {
        if (run > 0 && run < sizes.size()) sizes.set(run);
        run = 0;
      }
    }
  }
  return sizes;
}

bool HasRuns(const std::bitset<100>& sizes, int size) {
  return size >= 0 && size < static_cast<int>(sizes.size()) && sizes.test(static_cast<std::size_t>(size));
}

}  // namespace

bool ContinueSearch(const core::Catalogue& cat, SpaceSearch& s) {
  const std::bitset<100> sizes = FreeRunSizes(cat);
  // A size without runs is searched through in vain: go on from the next that has some.
  if (!HasRuns(sizes, s.size)) {
    while (s.size < cat.TapeCapacity() && !HasRuns(sizes, s.size)) ++s.size;
    if (!HasRuns(sizes, s.size)) {
      s.size = std::max(s.size, cat.TapeCapacity());
      s.search_tape = -1;
      s.search_pos = 0;
      return false;
    }
    s.pass = SearchPass::kStartOfTape;
    s.search_tape = 0;
    s.search_pos = 0;
  }
  std::string pattern = GapPattern(s.size);
  for (;;) {
    NextGap(cat, pattern, s.search_tape, s.search_pos);
    // The tapes beyond those in use are empty: a match there means nothing in use is large enough.
    if (s.search_tape > cat.TapesInUse()) return false;
    if (s.search_tape < 0) {
      if (s.pass == SearchPass::kStartOfTape) {
        s.pass = SearchPass::kAnywhere;
      } else {
        do {
          if (s.size + 1 > cat.TapeCapacity()) return false;
          ++s.size;
        } while (!HasRuns(sizes, s.size));
        pattern = GapPattern(s.size);
        s.pass = SearchPass::kStartOfTape;
      }
      s.search_tape = 0;
      s.search_pos = 0;
      continue;
    }
    bool at_start = s.search_pos == 1;
    if (s.pass == SearchPass::kInOrder || at_start == (s.pass == SearchPass::kStartOfTape)) return true;
  }
}

void FindLargestRun(const core::Catalogue& cat, SpaceSearch& s) {
  // Size 0 ends it at the latest: two adjacent "X" on a full tape.
  const std::bitset<100> sizes = FreeRunSizes(cat);
  for (int size = s.size; size >= 0; --size) {
    if (size > 0 && !HasRuns(sizes, size)) continue;
    int search_tape = 0, search_pos = 0;
    NextGap(cat, GapPattern(size), search_tape, search_pos);
    if (search_tape >= 1 && search_tape <= cat.TapesInUse()) {
      s.size = size;
      s.search_tape = search_tape;
      s.search_pos = search_pos;
      return;
    }
  }
}

int RunOnTape(const core::Catalogue& cat, int tape, int length) {
  const std::string& record = cat.TapeTable()[static_cast<std::size_t>(tape)];
  for (int size = std::max(length, 1); size <= cat.TapeCapacity(); ++size) {
    const std::string pattern = GapPattern(size);
    if (record.compare(0, pattern.size(), pattern) == 0) return 0;  // the start-of-tape pass
    if (std::size_t at = record.find(pattern, 1); at != std::string::npos) return static_cast<int>(at);
  }
  return -1;
}

int LargestRunOnTape(const core::Catalogue& cat, int tape) {
  const std::string& record = cat.TapeTable()[static_cast<std::size_t>(tape)];
  for (int size = cat.TapeCapacity(); size > 0; --size) {
    if (record.find(GapPattern(size)) != std::string::npos) return size;
  }
  return 0;
}

namespace {

namespace keys = platform::keys;

// The wanted length in Slots, asked again while it is 0:00.
int AskLength(console::Console& con, const core::Catalogue& cat) {
  for (;;) {
    con.Cls();
    con.Locate(5, 1);
    con.ShowCentred(" Find space ");
    con.PrintLine();
    con.PrintLine();
    con.ShowCentred("  How much space are you looking for?");
    con.Locate(13, 1);
    ShowTimePrompt(con);
    con.Locate(10, 19);
    int slots = EnterTime(con, cat).slots;
    if (slots > 0) return slots;
  }
}

std::string WhereText(const SpaceSearch& s) {
  return s.search_pos == 1 ? "at the beginning of" : "at " + core::ClockText(s.search_pos - 1) + " on";
}

// The lines of the report of a run, from row 1: found by the passes, or the
// largest there is.
std::vector<std::string> ReportLines(const core::Catalogue& cat, const SpaceSearch& s, bool largest) {
  if (largest)
    return {"The largest available space", "on the tapes is a space of " + core::ClockText(s.size), WhereText(s)};
  if (s.size == s.wanted_run) return {"There is a space of exactly " + core::ClockText(s.size), WhereText(s)};
  bool whole_tape = s.size == cat.TapeCapacity();
  return {" The closest thing to a space of " + core::ClockText(s.wanted_run),
          "is a space of " + core::ClockText(s.size) + " " + (whole_tape ? "." : WhereText(s))};
}

void ShowLines(console::Console& con, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) con.ShowCentred(line);
}

// A closest run that is a whole empty tape: the empty tapes are listed instead
// of the tape, and the command ends. A largest space that is a whole tape is
// reported with its tape like any other, to be recorded into.
bool IsWholeEmptyTape(const core::Catalogue& cat, const SpaceSearch& s, bool largest) {
  return !largest && s.size != s.wanted_run && s.size == cat.TapeCapacity();
}

// Two centred lines on row 8 of a cleared screen, then a key.
void SayAndWait(console::Console& con, const char* first, const char* second) {
  con.Cls();
  con.Locate(8, 1);
  con.ShowCentred(first);
  con.ShowCentred(second);
  con.WaitAnyKey();
}

// The "no spaces that large" screen; true when the user asks for the largest space.
bool OfferLargest(console::Console& con) {
  con.Cls();
  con.Locate(8, 1);
  con.ShowCentred("There are currently no spaces");
  con.ShowCentred("that large in the files.");
  con.PrintLine();
  con.PrintLine();
  con.ShowCentred("Press F1 to find the largest");
  con.ShowCentred("available space, or");
  con.ShowCentred(" any other key to return to the menu.");
  return keys::IsFunctionKey(con.ReadKey(), 1);
}

// Records shows into the run from start on, one after another while the user
// wants and at least 30 minutes are left.
void MakeEntries(console::Console& con, core::Catalogue& cat, int tape, int start, int gap_size) {
  for (;;) {
    con.Cls();
    PendingEntry pending;
    pending.tape = tape;
    pending.start = start;
    con.Locate(3, 32);
    con.Print("Tape " + platform::TwoDigitText(tape));
    con.Locate(10, 1);
    ShowTimePrompt(con);
    FindModeEnd end = CreateEntryInFindMode(con, cat, pending);
    // After a re-do the user has left this run for an ordinary entry, which ends the command.
    if (end == FindModeEnd::kRedone) return;
    // A refused entry has had its key pressed after the overlap message.
    if (end == FindModeEnd::kRefused) return;
    int length = pending.length;
    int left = gap_size - length;
    if (left < 6) {
      con.WaitAnyKey();
      return;
    }
    con.Locate(16, 1);
    con.ShowCentred("There is still " + core::ClockText(left) + " left.");
    con.ShowCentred(" Press F1 to make another entry here,");
    con.ShowCentred("  or any other key to return to menu.");
    if (!keys::IsFunctionKey(con.ReadKey(), 1)) return;
    if (CheckRoom(con, cat) == 0) return;
    start += length;
    gap_size = left;
  }
}

}  // namespace

void FindSpace(console::Console& con, core::Catalogue& cat) {
  // The listing of the run's tape stops where the prompt below it (an empty
  // line and four lines) still ends its last line on row 23, as a line ended on
  // row 24 scrolls the screen; a longer one is paged with the report on every page.
  constexpr int kLastListingRow = 18;
  if (CheckRoom(con, cat) == 0) return;
  session::EnsureSortOrder(con, cat, core::SortOrder::kByTape);
  int wanted = AskLength(con, cat);
  con.StandBy();
  SpaceSearch search{wanted, wanted};
  bool found = ContinueSearch(cat, search);
  bool reported = false;  // a run of the size searched for has been shown
  for (;;) {
    bool largest = false;
    if (!found && reported) {
      // F3 went past the last run that large: the ones shown were all there are.
      SayAndWait(con, "There are no further spaces", "that large in the files.");
      return;
    }
    if (!found) {
      if (!OfferLargest(con)) return;
      con.StandBy();
      FindLargestRun(cat, search);
      if (search.size == 0) {
        // Every tape in use is full: no entry could be made anywhere.
        SayAndWait(con, "There is no free space left", "on the tapes in use.");
        return;
      }
      largest = true;
      // Further runs of this size follow in the order the largest search uses.
      search.pass = SearchPass::kInOrder;
    }
    const std::vector<std::string> report = ReportLines(cat, search, largest);
    con.Cls();
    ShowLines(con, report);
    if (IsWholeEmptyTape(cat, search, largest)) {
      con.Locate(8, 1);
      ListEmptyTapes(con, cat);
      return;
    }
    reported = true;
    const int tape = search.search_tape;
    ShowTape(con, cat, tape, ShowTapeForm::kInPlace, {kLastListingRow, [&con, &report] { ShowLines(con, report); }});
    con.PrintLine();
    con.ShowCentred("Press F1 to make an entry here,");
    con.ShowCentred("F3 to find another space");
    con.ShowCentred("of the same length,");
    con.ShowCentred("  or any other key to return to menu.");
    int f = keys::FunctionKeyNumber(con.ReadKey());
    if (f == 1) {
      MakeEntries(con, cat, tape, search.search_pos - 1, search.size);
      return;
    }
    if (f != 3) return;
    con.StandBy();
    search.wanted_run = search.size;
    found = ContinueSearch(cat, search);
  }
}

}  // namespace entry
