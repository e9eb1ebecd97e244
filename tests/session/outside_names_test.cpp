// Names from outside in what the start and the command-line saves say: a
// link's target, the data folder's name and the names on the way of a link
// reach the terminal with their control codes in caret form.
#include <gtest/gtest.h>

#include <sstream>

#include "core/data_files.h"
#include "session/catalogue_folder.h"
#include "session/load_catalogue.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;
using rktest::WriteFile;

// The text holds no Escape, and shows the one in "\x1b[2J" as "^[[2J".
void ExpectShown(const std::string& text) {
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find("^[[2J"), std::string::npos) << text;
}

TEST(OutsideNames, TheStartShowsALinksTargetAndTheFoldersNameWithTheirControlCodesInCaretForm) {
  {
    SCOPED_TRACE("a data file that is a link to nothing");
    rktest::TempFolder folder;
    fs::create_symlink("nowhere\x1b[2J", folder / "VAR.DAT");
    core::Catalogue cat;
    ExpectShown(session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat).Text());
  }
  {
    SCOPED_TRACE("a pair record that this program did not write, in a folder named with an Escape");
    rktest::TempFolder top;
    const fs::path folder = top / "tapes\x1b[2J";
    fs::create_directory(folder);
    WriteFile(folder / "VAR.DAT.pair", "not a record\n");
    ExpectShown(session::FinishInterruptedUpdate(platform::Drive(folder, folder)).Text());
  }
}

TEST(OutsideNames, ASaveRefusedForALinkNamesWhereItLeadsWithItsControlCodesInCaretForm) {
  rktest::TempFolder folder, outside;
  const fs::path away = outside / "away\x1b[2J";
  fs::create_directory(away);
  WriteFile(away / "VAR.DAT", "elsewhere\r\n");
  fs::create_symlink(away / "VAR.DAT", folder / "VAR.DAT");
  session::CatalogueFolder catalogue(folder.path());
  std::ostringstream err;
  EXPECT_FALSE(catalogue.SaveCatalogue(err));
  ExpectShown(err.str());
}

}  // namespace
