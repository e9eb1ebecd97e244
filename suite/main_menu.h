// The main menu's screen and its keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "console/console.h"

namespace suite {

inline constexpr const char* kHeading = " * The Reelkeeper * ";

enum class MenuChoice { kCatalogue, kTitle, kSetUp, kPrint, kShow, kLeave };

// What the menu tells about the data folder.
struct MenuFacts {
  std::filesystem::path folder;
  enum class Catalogue { kNone, kSound, kDamaged, kOpenElsewhere } catalogue = Catalogue::kNone;
  std::optional<std::string> display;  // the word in RKCON.VID, when there is one
  std::string printer;                 // where printouts go
  // What the user should know of who else may change the folder, or "".
  std::string folder_warning;
};

// "" for a folder of the user's own that only its owner and group may write;
// otherwise a line saying whose it is, or that everybody may write in it.
std::string FolderWarning(const std::filesystem::path& folder);

// The menu in the colours of the display set-up (colour_scheme 1) or in
// those in force.
void DrawMainMenu(console::Console& con, const MenuFacts& facts, int colour_scheme);

// A digit chooses at once; Escape, q and F10 leave too; any other key is
// ignored without a sound.
MenuChoice ReadMenuChoice(console::Console& con);

}  // namespace suite
