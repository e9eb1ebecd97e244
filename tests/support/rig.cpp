// The test rig.
#include "tests/support/rig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "core/invariants.h"

namespace rktest {

// Builds catalogues for tests and runs commands on them from scripted keys. Shows go in through
// the catalogue's own AddShow, so its rules apply to test data too, and the helpers put the
// changed flag back so that a test sees only changes made by the command. Rig::Run then types the
// keys, turns the headless console's two exceptions into a result and checks the catalogue's
// invariants. The remaining helpers handle scratch folders, whole files and the text expected on
// screen rows.
core::Catalogue EmptyCatalogue(int tapes, int capacity) {
  core::Catalogue cat(tapes, capacity, "11/20/86",
                      {" (movie)", " (series)", " Part 1", " Part 2", " (live)", " (rerun)", "Movies", "Series",
                       "Music", "Keepers", "MOV", "SER", "MUS", "KEEP"});
  core::CounterTableEntries counters{};
  // A simple straight line, so expected readings are easy to work out: 10 Slots read 500. Entries
  // past the capacity stay 0.
  for (int k = 0; k <= capacity; ++k) counters[static_cast<std::size_t>(k)] = k * 50;
  cat.SetCounterTable(counters);
  return cat;
}

int AddShow(core::Catalogue& cat, int tape, int start, int length, const std::string& title, int category) {
  const bool changed = cat.ChangedFlag();
  std::optional<int> record = cat.AddShow(tape, start, length, title, category);
  EXPECT_TRUE(record) << "\"" << title << "\" does not fit on tape " << tape << " at Slot " << start;
  // The flag is cleared only if it was clear before; otherwise an earlier change that a test
  // relies on would be lost.
  if (!changed) cat.MarkSaved();  // a catalogue built for a test stands for one just read
  // A show that did not fit gives -1, which must not be used as an index into the show table.
  return record.value_or(-1);
}

int AddShowAt(core::Catalogue& cat, int record, int tape, int start, int length, const std::string& title,
              int category) {
  const bool changed = cat.ChangedFlag();
  // Stand-ins of one Slot take the vacant records below it, and go again once the show is in.
  std::vector<int> stand_ins;
  auto records_below_taken = [&cat, record] {
    for (int r = 0; r < record; ++r) {
      if (cat.ShowTable()[static_cast<std::size_t>(r)].IsVacant()) return false;
    }
    return true;
  };
  for (int t = 1; t <= cat.TapesInUse() && !records_below_taken(); ++t) {
    for (int s = 0; s < cat.TapeCapacity() && !records_below_taken(); ++s) {
      // The Slots the show itself needs are kept clear: with start 10 and length 12, those are 10
      // to 21.
      bool in_the_way = t == tape && s >= start && s < start + length;
      if (!in_the_way && cat.SlotsFree(t, s, s + 1)) stand_ins.push_back(*cat.AddShow(t, s, 1, "stand-in", 1));
    }
  }
  int placed = AddShow(cat, tape, start, length, title, category);
  EXPECT_EQ(placed, record) << "no room for the stand-ins below record " << record;
  for (int stand_in : stand_ins) cat.RemoveShow(stand_in);
  if (!changed) cat.MarkSaved();
  return placed;
}

void AddStarShows(core::Catalogue& cat) {
  AddShow(cat, 2, 0, 12, "Stardust");
  AddShow(cat, 1, 10, 12, "Star Wars");
  AddShow(cat, 4, 6, 18, "Alien");
  AddShow(cat, 3, 0, 24, "Star Trek", 2);
  AddShow(cat, 5, 0, 12, "Casablanca");
  AddShow(cat, 8, 6, 24, "Star Trek", 3);
}

void FillShows(core::Catalogue& cat, int shows) {
  for (int t = 1; t <= cat.TapesInUse() && cat.ShowCount() < shows; ++t) {
    for (int s = 0; s < cat.TapeCapacity() && cat.ShowCount() < shows; ++s) {
      // The count before adding is the number in the title, so filling an empty catalogue starts
      // with "Filler 0".
      if (cat.SlotsFree(t, s, s + 1)) AddShow(cat, t, s, 1, "Filler " + std::to_string(cat.ShowCount()));
    }
  }
  EXPECT_EQ(cat.ShowCount(), shows) << "no room for so many shows";
}

int ShowCount(const core::Catalogue& cat) {
  int n = 0;
  for (const auto& record : cat.ShowTable()) n += !record.IsVacant();
  return n;
}

TempFolder::TempFolder() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("rk-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports trouble there instead of throwing, which a destructor
  // must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string Centred(const std::string& text) {
  // A text of 10 characters gets column 35, so 34 blanks go before it. Text too wide to centre
  // starts at the left edge.
  int column = (80 - static_cast<int>(text.size())) / 2;
  std::string row = std::string(static_cast<std::size_t>(column < 1 ? 0 : column - 1), ' ') + text;
  // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  return row.erase(row.find_last_not_of(' ') + 1);
}

std::string At(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends and control bytes as they are. A file that cannot be opened reads
  // as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

Ended Rig::Run(const std::string& script, const std::function<void(console::Console&, core::Catalogue&)>& command) {
  // The whole script is queued before the command starts. Any exception other than the two caught
  // below passes through to the test, and the invariants are then not checked.
  headless.Type(script);
  Ended ended = Ended::kReturned;
  try {
    command(con, cat);
  } catch (const platform::headless::ScriptExhausted&) {
    ended = Ended::kScriptExhausted;
  } catch (const platform::headless::ProgramStarted&) {
    ended = Ended::kProgramStarted;
  }
  // However the command ended, it has left a catalogue that keeps its rules.
  if (std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat); !breaches.empty()) {
    ADD_FAILURE() << "the command left the catalogue breaking its rules:\n" << core::InvariantText(breaches);
  }
  return ended;
}

bool Rig::Shows(const std::string& text) const {
  // Rows are searched one at a time, so text that runs over from one row to the next is not found.
  for (int r = 1; r <= platform::kRows; ++r) {
    if (headless.screen.RowText(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rktest
