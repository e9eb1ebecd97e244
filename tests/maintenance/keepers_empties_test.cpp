// LIST keepers/empties.
#include "maintenance/keepers_empties.h"

#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/support/screen_expect.h"

namespace {

using rktest::AddShow;
using rktest::Centred;
using rktest::Ended;
using rktest::ExpectScreen;
using rktest::Rig;
using rktest::Rows;

// Two lists are checked on small hand-made catalogues: F1 gives the tapes that hold keepers, and
// any other key gives the tapes with no shows. Category 4 marks a keeper. The keeper screen has
// two parts, the tapes with nothing but keepers and then the tapes with at least one, and the
// second part moves down when the first has something to list.
constexpr int kKeeper = 4;

TEST(ListKeepersEmpties, AsksWhichList) {
  Rig rig;
  ASSERT_EQ(rig.Run("", maintenance::ListKeepersEmpties), Ended::kScriptExhausted);
  ExpectScreen(rig,
               {{3, Centred("Press F1 to list keepers,")}, {5, Centred(" or any other key to list empty tapes.")}});
}

TEST(ListKeepersEmpties, KeeperLists) {
  struct Show {
    int tape, start, length, category;
  };
  struct Case {
    const char* what;
    std::vector<Show> shows;
    // A null pointer expects the single "no exclusive" line, whereas a string expects a heading
    // with the list under it.
    const char* exclusive;  // nullptr: none
    const char* keepers;
  } cases[] = {
      {"no shows at all: an empty tape is never exclusive", {}, nullptr, ""},
      {"no keepers", {{2, 0, 6, 1}, {4, 0, 6, 3}}, nullptr, ""},
      {"a keeper with free space", {{3, 10, 6, kKeeper}}, " 3", " 3"},
      {"a keeper and a category-1 show", {{5, 0, 6, kKeeper}, {5, 6, 6, 1}}, nullptr, " 5"},
      {"mixed",
       {{12, 0, 6, kKeeper},
        {3, 0, 6, kKeeper},
        {7, 0, 6, kKeeper},
        {7, 6, 6, kKeeper},
        {9, 0, 6, kKeeper},
        {9, 6, 6, 2},
        {1, 0, 6, 1}},
       " 3 7 12",
       " 3 7 9 12"},
  };
  // In the mixed case tape 7 has two keepers but is listed once, tape 9 also holds a category-2
  // show and so is missing from the first list, and tape 12 comes last although it was entered
  // first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    for (const Show& s : c.shows) AddShow(rig.cat, s.tape, s.start, s.length, "Show", s.category);
    core::Catalogue before = rig.cat;
    ASSERT_EQ(rig.Run("{F1}", maintenance::ListKeepersEmpties), Ended::kScriptExhausted);
    Rows screen = {{24, rktest::kKeyPrompt}};
    // The second heading is at row 8 after the one-line message and at row 13 after a list. Its
    // own list follows two rows below.
    int heading = 8;
    if (c.exclusive == nullptr) {
      screen[6] = Centred("There are no exclusive keeper tapes.");
    } else {
      screen[6] = Centred("The following tapes are");
      screen[7] = Centred("exclusively keeper tapes:");
      screen[9] = Centred(c.exclusive);
      heading = 13;
    }
    screen[heading] = Centred("The following tapes contain keepers:");
    screen[heading + 2] = Centred(c.keepers);
    ExpectScreen(rig, screen);
    EXPECT_EQ(rig.cat.ShowTable(), before.ShowTable());
    EXPECT_FALSE(rig.cat.ChangedFlag());
  }
}

// Tapes 1 and 3 of four are in use, one by a keeper and one by another show, which leaves 2 and 4.
// The numbers here end with a blank, where the keeper lists begin with one.
TEST(ListKeepersEmpties, AnyOtherKeyListsTheEmptyTapesFromRow6) {
  for (const char* key : {"x", "{F2}", "{RET}", "{DOWN}"}) {
    SCOPED_TRACE(key);
    Rig rig;
    rig.cat = rktest::EmptyCatalogue(4, 74);
    AddShow(rig.cat, 1, 0, 6, "Show", kKeeper);
    AddShow(rig.cat, 3, 0, 6, "Show", 1);
    ASSERT_EQ(rig.Run(key, maintenance::ListKeepersEmpties), Ended::kScriptExhausted);
    ExpectScreen(rig, {{6, Centred("The following tapes are empty:")}, {9, Centred("2 4 ")}, {24, rktest::kKeyPrompt}});
  }
}

}  // namespace
