// The main menu, drawn in the style of the catalogue's control menu.
#include "suite/main_menu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/model/keys.h"
#include "platform/system/safe_file.h"

namespace suite {

// Draws the main menu and turns a key press into a choice. The caller fills MenuFacts afresh
// before each drawing, so DrawMainMenu looks up nothing on disk, and the text from FolderWarning
// reaches it as one of those facts. ReadMenuChoice draws nothing and waits until a key that means
// something arrives; acting on the choice is left to Run::Go, which then draws the menu again.
std::string FolderWarning(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return {};
  char mode[8];
  // The mask keeps the set-id and sticky bits beside the permissions, so a shared folder may show
  // as 1777. The value has at most four octal digits, which fit the buffer with their end mark.
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  bool others = (st.st_mode & S_IWOTH) != 0;
  // Ownership is tested first, so that a folder of another user that anyone may write in gets one
  // line saying both.
  if (st.st_uid != ::geteuid()) {
    return "This folder belongs to " + platform::UserName(st.st_uid) +
           (others ? ", and anyone may write in it (mode " + std::string(mode) + ")." : ", not to you.");
  }
  if (others) return "Anyone may write in this folder (mode " + std::string(mode) + ") and plant files there.";
  return {};
}

void DrawMainMenu(console::Console& con, const MenuFacts& facts, int colour_scheme) {
  bool colour = colour_scheme == 1;
  if (colour) con.Colour(14, 1, 0);
  con.Cls();
  con.HideCursor();
  con.PrintAt(2, 30, kHeading);
  if (colour) con.Colour(12);
  con.PrintAt(3, 30, " *   MAIN  MENU   * ");
  if (colour) con.Colour(7);
  con.PrintAt(5, 30, "1. CATALOGUE of tapes");
  con.PrintAt(7, 30, "2. TITLE show");
  con.PrintAt(9, 30, "3. DISPLAY set-up");
  con.PrintAt(11, 30, "4. PRINT labels and lists as PDF");
  con.PrintAt(13, 30, "5. SHOW the library in the browser");
  con.PrintAt(15, 30, "0. LEAVE The Reelkeeper");

  con.Locate(17, 1);
  con.ShowCentred("Data folder: " + facts.folder.string());
  switch (facts.catalogue) {
    case MenuFacts::Catalogue::kNone:
      con.ShowCentred("No catalogue yet: 1 starts one.");
      break;
    case MenuFacts::Catalogue::kDamaged:
      con.ShowCentred("The catalogue cannot be read: 1 shows why.");
      break;
    case MenuFacts::Catalogue::kOpenElsewhere:
      con.ShowCentred("The catalogue is open in another REELKP just now.");
      break;
    case MenuFacts::Catalogue::kSound:
      // Nothing to report, but the row is still used up, so the folder warning below keeps its
      // place in every state.
      con.PrintLine();
      break;
  }
  if (!facts.folder_warning.empty()) con.ShowReverse(facts.folder_warning);
  // A fixed row, so the lines from here down stay put whether or not a warning was shown.
  con.Locate(20, 1);
  if (!facts.display) {
    con.ShowCentred("Display: not set up yet (3 sets it up); shown without colours");
  } else if (*facts.display == "COLOR") {
    con.ShowCentred("Display: in colour");
  } else {
    con.ShowCentred("Display: without colours");
  }
  con.ShowCentred("Printouts go to " + facts.printer);
  con.Locate(22, 1);
  con.ShowCentred("Press a digit; Escape, q or F10 leaves.");
}

MenuChoice ReadMenuChoice(console::Console& con) {
  namespace keys = platform::keys;
  for (;;) {
    // Keys arrive as strings and are compared whole. A new menu item needs its digit here, its
    // line in DrawMainMenu and its case in Run::Go.
    std::string key = con.ReadKey();
    if (key == "1") return MenuChoice::kCatalogue;
    if (key == "2") return MenuChoice::kTitle;
    if (key == "3") return MenuChoice::kSetUp;
    if (key == "4") return MenuChoice::kPrint;
    if (key == "5") return MenuChoice::kShow;
    if (key == "0" || key == "q" || key == "Q" || key == keys::Char(keys::kEscape) || keys::IsFunctionKey(key, 10)) {
      return MenuChoice::kLeave;
    }
  }
}

}  // namespace suite
