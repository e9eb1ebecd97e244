// A small test rig: the headless console, a Console on it and a Catalogue,
// with helpers to build catalogues and to run commands from a key script.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "console/console.h"
#include "core/catalogue.h"
#include "platform/headless/headless.h"

namespace rktest {

// How a command run from a key script ended.
enum class Ended { kReturned, kScriptExhausted, kProgramStarted };

// A catalogue of `tapes` empty tapes of `capacity` Slots, with plain names.
core::Catalogue EmptyCatalogue(int tapes = 12, int capacity = 74);

// Records a show through the catalogue's own edit, as if it had been read from
// the files (ChangedFlag stays as it was); returns its record index. A show
// that does not fit fails the test.
int AddShow(core::Catalogue& cat, int tape, int start, int length, const std::string& title, int category = 1);
// The same, into the given record: shows of one Slot take the vacant records
// below it for the while, so that the records below stay as they were.
int AddShowAt(core::Catalogue& cat, int record, int tape, int start, int length, const std::string& title,
              int category = 1);
// Six shows for the commands that look a show up by the start of its title, in
// this record order, which is neither title nor tape order: "Stardust" (tape 2),
// "Star Wars" (tape 1), "Alien" alone on tape 4, "Star Trek" on tape 3 in
// category 2, "Casablanca" (tape 5) and "Star Trek" on tape 8 in category 3.
// The rest are of category 1.
void AddStarShows(core::Catalogue& cat);

// Adds shows of one Slot on the first free Slots of the tapes in use until the
// catalogue holds `shows` shows.
void FillShows(core::Catalogue& cat, int shows);

// The number of shows: records that are not vacant.
int ShowCount(const core::Catalogue& cat);

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A row as ShowCentred leaves it, trailing blanks trimmed like Rig::Row.
std::string Centred(const std::string& text);
// The text as a row shows it when it starts at the column (from 1).
std::string At(int column, const std::string& text);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

struct Rig {
  explicit Rig(std::filesystem::path folder = std::filesystem::current_path())
      : headless(folder), con(headless.devices()) {}

  // Types the script, runs the command, and reports how it ended.
  Ended Run(const std::string& script, const std::function<void(console::Console&, core::Catalogue&)>& command);

  std::string Row(int row) const { return headless.screen.TrimmedRow(row); }
  std::string Screen() const { return headless.screen.Dump(); }
  // True when some row of the screen contains text.
  bool Shows(const std::string& text) const;

  platform::headless::HeadlessConsole headless;
  console::Console con;
  core::Catalogue cat = EmptyCatalogue();
};

}  // namespace rktest
