// REELKP --category: names and tags of the user's own, saved at once with the
// pair they replace kept, every refusal leaving the files as they were.
#include "app/category_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/reelkp.h"
#include "core/data_files.h"
#include "platform/system/folder_lock.h"
#include "reports/status_report.h"
#include "session/load_catalogue.h"
#include "session/save_history.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

// Runs SetCategory and ListCategories on a catalogue written to a temporary folder. CategoryFolder
// writes the data file pair there; a test then runs a command on the folder and looks at its
// status, its two output streams and what the folder holds afterwards. Load reads the pair back
// through the program's own loader, so a save that cannot be read again fails the test. Files
// takes a picture of the folder, and has to be called before the command when the point is that
// nothing changed.
struct CategoryFolder {
  rktest::TempFolder folder;
  CategoryFolder() {
    // One show goes to category 1, two go to category 4 and none to 2 or 3. The counts that the
    // tests expect, such as "1 show" and "0 shows" in the listing, come from these three.
    core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
    rktest::AddShow(cat, 1, 0, 6, "Alien", 1);
    rktest::AddShow(cat, 2, 0, 6, "Wedding", 4);
    rktest::AddShow(cat, 3, 0, 6, "Home movie", 4);
    rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  }
  core::Catalogue Load() const {
    core::Catalogue cat;
    core::LoadReport report = session::LoadCatalogue(platform::Drive(folder.path(), folder.path()), cat);
    EXPECT_TRUE(report.ok()) << report.Text();  // what REELKP --check would say
    return cat;
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    // Goes into subfolders, so a file added under HISTORY makes two pictures differ too. Folders
    // themselves are not recorded, so an empty one would not show.
    for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
      if (e.is_regular_file()) files[fs::relative(e.path(), folder.path()).string()] = rktest::ReadFile(e.path());
    }
    return files;
  }
};

TEST(SetCategory, NamesACategoryAndItsTagKeepingThePairItReplaces) {
  CategoryFolder f;
  const std::string before = rktest::ReadFile(f.folder / "VAR.DAT");
  std::ostringstream out, err;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the "a" of
  // "aise" would become part of \xA7. The outer blanks are there to be trimmed.
  EXPECT_EQ(app::SetCategory(f.folder.path(), 3,
                             "  Musique fran\xC3\xA7"
                             "aise ",
                             std::string("CHANSON"), out, err),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "Category 3 is now \"Musique fran\xC3\xA7"
            "aise\" (CHANSON).\n");
  core::Catalogue cat = f.Load();
  // The command takes and prints UTF-8, while the catalogue holds the code page: the two bytes
  // \xC3\xA7 are stored as the one byte \x87.
  EXPECT_EQ(cat.CategoryName(3),
            "Musique fran\x87"
            "aise");
  EXPECT_EQ(cat.CategoryTag(3), "CHANSON");
  EXPECT_EQ(cat.CategoryName(1), "Movies");
  std::vector<session::HistoryEntry> kept = session::ListHistory(f.folder.path());
  // One save makes one entry, and that entry holds VAR.DAT byte for byte as it was before the
  // save.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(rktest::ReadFile(kept[0].File(core::kVarFile)), before);

  out.str("");
  EXPECT_EQ(app::SetCategory(f.folder.path(), 4, std::string(28, 'K'), std::nullopt, out, err), 0) << err.str();
  cat = f.Load();
  EXPECT_EQ(cat.CategoryName(4), std::string(28, 'K'));
  EXPECT_EQ(cat.CategoryTag(4), "KEEP");  // no tag given: the tag stays
  EXPECT_EQ(cat.CategoryCount(4), 2);     // the keepers stay keepers

  // The longest name keeps the bar of the STATUS report's grid in place.
  rktest::Rig rig(f.folder.path());
  rig.cat = cat;
  rig.Run("", reports::StatusReport);
  // 28 characters of name, a blank and the bar make the 30 compared.
  EXPECT_EQ(rig.headless.screen.RowText(15).substr(0, 30), std::string(28, 'K') + " \xB3");
}

// The name and tag a category has already: nothing is saved, no place is
// taken in the history, and the command says so.
TEST(SetCategory, TheNameItHasAlreadySavesNothingAndSaysSo) {
  CategoryFolder f;
  const auto files = f.Files();
  // Giving no tag and giving the present tag must both count as no change.
  for (const std::optional<std::string>& tag : {std::optional<std::string>(), std::optional<std::string>("KEEP")}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::SetCategory(f.folder.path(), 4, " Keepers ", tag, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Category 4 is already \"Keepers\" (KEEP); nothing was written.\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(f.Files(), files);
    // Checked apart from the files, since Files would not see an empty HISTORY folder.
    EXPECT_FALSE(fs::exists(f.folder / "HISTORY"));
  }
}

TEST(SetCategory, RefusesWhatANameOrTagMayNotBeAndChangesNothing) {
  CategoryFolder f;
  const auto files = f.Files();
  // Each row is tried on category 1, so the clashes are with the names, tags and numbers of
  // categories 2 to 4. A name is held against tags as well and a tag against names: "KEEP" fails
  // as a name, "Music" as a tag.
  struct Case {
    std::string name;
    std::optional<std::string> tag;
    std::string error;
  } cases[] = {
      {std::string(29, 'n'), std::nullopt,
       "a category name is at most 28 characters, and \"" + std::string(29, 'n') + "\" has 29"},
      {"Films", std::string("FILMS ETC"), "a category tag is at most 8 characters, and \"FILMS ETC\" has 9"},
      {"Say \"cheese\"", std::nullopt,
       "the name \"Say \"cheese\"\" cannot be taken: it holds '\"', which a name cannot hold"},
      {"Tab\there", std::nullopt,
       "the name \"Tab^Ihere\" cannot be taken: it holds '' (U+0009), which a name cannot hold"},
      // What the name holds reaches the terminal only in caret form, and a long one only in part.
      {"N\x1B[2Jx", std::nullopt,
       "the name \"N^[[2Jx\" cannot be taken: it holds '' (U+001B), which a name cannot hold"},
      {std::string(100000, 'n'), std::nullopt,
       "a category name is at most 28 characters, and \"" + std::string(200, 'n') +
           "... (100000 bytes in all)\" has 100000"},
      {"\xE2\x82\xAC"
       "uro",
       std::nullopt,
       "the name \"\xE2\x82\xAC"
       "uro\" cannot be taken: it holds '\xE2\x82\xAC' (U+20AC), which a name cannot hold"},
      {"   ", std::nullopt, "a category name cannot be empty"},
      {"Films", std::string(""), "a category tag cannot be empty"},
      // An import takes a category back by its name or tag, in any case, or by its number.
      {"series", std::nullopt, "the name \"series\" would stand for category 2 as well (its name, tag or number)"},
      {"Films", std::string("Ser"), "the tag \"Ser\" would stand for category 2 as well (its name, tag or number)"},
      {"Films", std::string("Music"), "the tag \"Music\" would stand for category 3 as well (its name, tag or number)"},
      {"KEEP", std::nullopt, "the name \"KEEP\" would stand for category 4 as well (its name, tag or number)"},
      {"3", std::nullopt, "the name \"3\" would stand for category 3 as well (its name, tag or number)"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::SetCategory(f.folder.path(), 1, c.name, c.tag, out, err), 1) << c.name;
    EXPECT_EQ(err.str(), "REELKP: " + c.error + "; nothing was changed.\n");
    EXPECT_EQ(out.str(), "");
    // Compared after each row, so that a refusal that wrote something is reported with the name
    // that caused it.
    EXPECT_EQ(f.Files(), files) << c.name;
  }
  {
    // Holds the lock as a second running program would. It is taken in this same process, so the
    // lock has to refuse a second holder there too.
    platform::FolderLock open(f.folder.path(), session::DataFilePaths(f.folder.path()));
    ASSERT_TRUE(open.ok());
    std::ostringstream out, err;
    EXPECT_EQ(app::SetCategory(f.folder.path(), 1, "Films", std::nullopt, out, err), 1);
    EXPECT_NE(err.str().find("is already open in another REELKP"), std::string::npos) << err.str();
  }
  EXPECT_EQ(f.Files(), files);
}

TEST(ListCategories, TheFourWithTheirTagsAndShows) {
  CategoryFolder f;
  std::ostringstream out, err;
  ASSERT_EQ(app::SetCategory(f.folder.path(), 2, "S\xC3\xA9ries", std::nullopt, out, err), 0) << err.str();
  out.str("");
  EXPECT_EQ(app::ListCategories(f.folder.path(), out, err), 0);
  // The columns are padded by characters, not bytes: "S\xC3\xA9ries" is 7 bytes but gets the same
  // three blanks as the 6 letters of "Movies". The tag SER stays, as the renaming gave none.
  EXPECT_EQ(out.str(),
            "1  Movies   MOV     1 show\n"
            "2  S\xC3\xA9ries   SER     0 shows\n"
            "3  Music    MUS     0 shows\n"
            "4  Keepers  KEEP    2 shows  (the keepers: DELETE asks twice)\n");
}

}  // namespace
