// The test rig.
#include "tests/support/rig.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/model/number_text.h"

namespace rktest {

core::Catalogue EmptyCatalogue(int tapes, int capacity) {
  core::Catalogue cat;
  cat.TapesInUse = tapes;
  cat.TapeCapacity = capacity;
  cat.EmptyTapeText = platform::TwoDigitText(capacity);
  for (int t = 1; t <= core::MaxTapes; ++t) cat.TapeTable[static_cast<std::size_t>(t)] = core::EmptyTapeRecord(capacity);
  cat.FreeSlotTotal = tapes * capacity;
  cat.CurrentDate = "11/20/86";
  const char* labels[] = {"", " (movie)", " (series)", " Part 1", " Part 2", " (live)", " (rerun)",
                          "Movies", "Series", "Music", "Keepers", "MOV", "SER", "MUS", "KEEP"};
  for (int i = 1; i <= 14; ++i) cat.LabelTable[static_cast<std::size_t>(i)] = labels[i];
  for (int k = 0; k <= capacity; ++k) cat.CounterTable[static_cast<std::size_t>(k)] = k * 50;
  return cat;
}

int AddShow(core::Catalogue& cat, int tape, int start, int length, const std::string& title, int category) {
  std::size_t index = 0;
  while (!cat.ShowTable[index].IsVacant()) ++index;
  cat.ShowTable[index] = core::ShowRecord(length, title, category, tape, start);
  std::string& record = cat.TapeTable[static_cast<std::size_t>(tape)];
  for (int s = start; s < start + length; ++s) record[static_cast<std::size_t>(s + 1)] = 'X';
  int free = 0;
  for (int s = 0; s < cat.TapeCapacity; ++s) free += record[static_cast<std::size_t>(s + 1)] == '-';
  record.replace(static_cast<std::size_t>(cat.TapeCapacity + 2), 2, platform::TwoDigitText(free));
  cat.FreeSlotTotal -= length;
  cat.CategoryCount[static_cast<std::size_t>(category)] += 1;
  cat.CategorySlots[static_cast<std::size_t>(category)] += length;
  cat.SortState = core::SortOrder::kUnsorted;
  return static_cast<int>(index);
}

void AddStarShows(core::Catalogue& cat) {
  AddShow(cat, 2, 0, 12, "Stardust");
  AddShow(cat, 1, 10, 12, "Star Wars");
  AddShow(cat, 4, 6, 18, "Alien");
  AddShow(cat, 3, 0, 24, "Star Trek", 2);
  AddShow(cat, 5, 0, 12, "Casablanca");
  AddShow(cat, 8, 6, 24, "Star Trek", 3);
}

int ShowCount(const core::Catalogue& cat) {
  int n = 0;
  for (const auto& record : cat.ShowTable) n += !record.IsVacant();
  return n;
}

TempFolder::TempFolder() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("rk-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string Centred(const std::string& text) {
  int column = (80 - static_cast<int>(text.size())) / 2;
  std::string row = std::string(static_cast<std::size_t>(column < 1 ? 0 : column - 1), ' ') + text;
  return row.erase(row.find_last_not_of(' ') + 1);
}

std::string At(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

Ended Rig::Run(const std::string& script,
               const std::function<void(console::Console&, core::Catalogue&)>& command) {
  headless.Type(script);
  try {
    command(con, cat);
  } catch (const platform::headless::ScriptExhausted&) {
    return Ended::kScriptExhausted;
  } catch (const platform::headless::ProgramStarted&) {
    return Ended::kProgramStarted;
  }
  return Ended::kReturned;
}

bool Rig::Shows(const std::string& text) const {
  for (int r = 1; r <= platform::kRows; ++r) {
    if (headless.screen.RowText(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rktest
