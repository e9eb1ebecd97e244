// CheckInvariants on the states it exists to catch: a sound catalogue broken
// one rule at a time through the test-only builder, each breach named with
// its item.
#include "core/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/show_sort.h"
#include "tests/support/catalogue_builder.h"
#include "tests/support/rig.h"

namespace {

using core::InvariantItem;

// Three shows on tapes 1 and 3 of twelve tapes of 74 Slots, in no order of
// length, title or place.
core::Catalogue SoundCatalogue() {
  // The cases below rely on these numbers: on tape 1 Alpha takes Slots 0 to 9 and Bravo 10 to 29,
  // on tape 3 Charlie takes 0 to 4. Records 0 to 2 hold Bravo, Charlie and Alpha, as they were
  // added. 12 tapes of 74 Slots make 888, and less the 35 taken that leaves 853 free.
  core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
  rktest::AddShow(cat, 1, 10, 20, "Bravo", 1);
  rktest::AddShow(cat, 3, 0, 5, "Charlie", 3);
  rktest::AddShow(cat, 1, 0, 10, "Alpha", 2);
  return cat;
}

// Used for the failure output alone: the item as its enum number, then the index, then the
// message, so that a near miss shows which part differs.
std::string ItemText(const core::InvariantBreach& b) {
  return std::to_string(static_cast<int>(b.item)) + "/" + std::to_string(b.index) + ": " + b.message;
}

// The swap writes straight to the table, so SortState goes on naming an order the records no
// longer keep. The sort has to come first, or it would put the two records right again.
void SwapFirstTwo(core::Catalogue& cat) {
  core::CatalogueBuilder b(cat);
  std::swap(b.ShowTable()[0], b.ShowTable()[1]);
}

// Each case makes its edit on a fresh sound catalogue and states one breach that must come of it.
// An edit gets the catalogue for ordinary operations such as sorting, and the builder for direct
// writes that leave the other fields as they were.
TEST(CheckInvariants, NamesEachBrokenRuleWithItsItem) {
  using Edit = std::function<void(core::Catalogue&, core::CatalogueBuilder&)>;
  struct Case {
    std::string name;
    Edit edit;
    InvariantItem item;
    // The number of the record, tape, label, reading or category the breach is about; 0 where the
    // item is a single value.
    int index;
    std::string message;
  } cases[] = {
      // The order a SortState names holds from record 0 on.
      {"records 0 and 1 out of the order of place",
       [](core::Catalogue& cat, core::CatalogueBuilder&) {
         // By place the order is Alpha, Bravo, Charlie. After the swap Alpha, at Slot 0, is record
         // 1 behind Bravo, at Slot 10. The later record of the pair is the one named.
         cat.SortShowTable(core::SortOrder::kByTape);
         SwapFirstTwo(cat);
       },
       InvariantItem::kSortState, 1,
       "the table is said to be sorted from column 32, but show record 1 belongs before show record 0"},
      {"records 0 and 1 out of the order of title",
       [](core::Catalogue& cat, core::CatalogueBuilder&) {
         cat.SortShowTable(core::SortOrder::kByTitle);
         SwapFirstTwo(cat);
       },
       InvariantItem::kSortState, 1,
       "the table is said to be sorted from column 3, but show record 1 belongs before show record 0"},
      {"records 0 and 1 out of the order of length",
       [](core::Catalogue& cat, core::CatalogueBuilder&) {
         // By length the order is Charlie with 5 Slots, Alpha with 10, Bravo with 20, so here the
         // swap puts Alpha before Charlie.
         cat.SortShowTable(core::SortOrder::kByLength);
         SwapFirstTwo(cat);
       },
       InvariantItem::kSortState, 1,
       "the table is said to be sorted from column 1, but show record 1 belongs before show record 0"},
      {"records 1 and 2 out of order",
       [](core::Catalogue& cat, core::CatalogueBuilder& b) {
         // Record 0 stays right, so the check has to go on past the first pair to find Charlie in
         // record 1 before Bravo in record 2.
         cat.SortShowTable(core::SortOrder::kByTitle);
         std::swap(b.ShowTable()[1], b.ShowTable()[2]);
       },
       InvariantItem::kSortState, 2,
       "the table is said to be sorted from column 3, but show record 2 belongs before show record 1"},
      {"a show behind a vacant record under a sort order",
       [](core::Catalogue& cat, core::CatalogueBuilder& b) {
         // Bravo moves to record 7 and a vacant record takes its place. Charlie in record 2 is the
         // first show behind the gap, so index 2 is expected.
         cat.SortShowTable(core::SortOrder::kByTape);
         std::swap(b.ShowTable()[1], b.ShowTable()[7]);
       },
       InvariantItem::kSortState, 2,
       "the table is said to be sorted, but show record 2 stands behind the vacant record 1"},
      // The tapes beyond those in use are empty, the first of them too.
      {"the first tape beyond those in use holding a show",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapesInUse() = 2; }, InvariantItem::kTape, 3,
       "tape 3 is not in use (only 2 tapes are) but is not empty"},
      {"a show on the first tape beyond those in use",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapesInUse() = 2; }, InvariantItem::kShow, 1,
       "show record 1: the show is on tape 3, but only 2 tapes are in use"},
      {"the last tape not empty and out of use",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapeRecord(90) = "XX" + std::string(73, '-') + "X73"; },
       InvariantItem::kTape, 90, "tape 90 is not in use (only 12 tapes are) but is not empty"},
      {"tape 0 not empty", [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapeRecord(0) = "X"; },
       InvariantItem::kTape, 0, "tape 0 is not used and must be empty"},
      // The counter readings, the last one included.
      {"the last counter reading too high",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.CounterTable(74) = 32768; }, InvariantItem::kCounter, 74,
       "counter reading 74 must be 0 to 32767, not 32768"},
      {"a counter reading below 0", [](core::Catalogue&, core::CatalogueBuilder& b) { b.CounterTable(1) = -1; },
       InvariantItem::kCounter, 1, "counter reading 1 must be 0 to 32767, not -1"},
      {"counter reading 0 not 0", [](core::Catalogue&, core::CatalogueBuilder& b) { b.CounterTable(0) = 5; },
       InvariantItem::kCounter, 0, "counter reading 0 must be 0, not 5"},
      // The header.
      {"no tapes in use", [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapesInUse() = 0; },
       InvariantItem::kTapesInUse, 0, "the number of tapes in use must be 1 to 90, not 0"},
      {"91 tapes in use", [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapesInUse() = 91; },
       InvariantItem::kTapesInUse, 0, "the number of tapes in use must be 1 to 90, not 91"},
      {"an empty-tape text not the capacity",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.EmptyTapeText() = "75"; }, InvariantItem::kEmptyTapeText, 0,
       "the free count of an empty tape must be the tape capacity as two digits, \"74\", not \"75\""},
      {"a day that does not exist", [](core::Catalogue&, core::CatalogueBuilder& b) { b.CurrentDate() = "02/29/87"; },
       InvariantItem::kCurrentDate, 0,
       "the date of the last update \"02/29/87\" is a day that does not exist: month 02 of that year has 28 days"},
      // The records and the tapes.
      {"record 300 taken",
       [](core::Catalogue&, core::CatalogueBuilder& b) {
         // Records count from 0, so index 300 is the 301st. The text is length 05, a title filled
         // to 28 characters, category 1, tape 02 and Slot 00, 35 characters in all.
         b.ShowTable()[core::MaxShows] = core::ShowRecord::FromText("05Extra                       10200");
       },
       InvariantItem::kShow, 300,
       "show record 300: the last record must stay vacant: the catalogue holds at most 300 shows"},
      {"a tape record one short", [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapeRecord(5).pop_back(); },
       InvariantItem::kTape, 5, "tape 5: expected 78 characters, found 77"},
      {"a show's Slot free on its tape",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.TapeRecord(3) = core::EmptyTapeRecord(74); },
       InvariantItem::kShow, 1, "show record 1: Slot 0 of tape 3 is not marked 'X' on the tape"},
      {"a taken Slot no show owns",
       [](core::Catalogue&, core::CatalogueBuilder& b) {
         // The tape record agrees with itself: end mark, Slot 0 taken, 73 free Slots, end mark and
         // the count 73, 78 characters. The free total drops by 1 along with it, so that what is
         // left to find is the Slot without a show.
         b.TapeRecord(2) = "XX" + std::string(73, '-') + "X73";
         b.FreeSlotTotal() -= 1;
       },
       InvariantItem::kTape, 2, "tape 2: Slot 0 is marked 'X' but no show occupies it"},
      {"two shows sharing a Slot",
       [](core::Catalogue&, core::CatalogueBuilder& b) {
         // Alpha moves from Slot 0 to Slot 5 and so covers 5 to 14. Bravo starts at 10, which is
         // the first Slot they share and the one the message gives.
         b.ShowTable()[2] = core::ShowRecord::FromText("10Alpha                       20105");
       },
       InvariantItem::kShow, 2, "show record 2 overlaps show record 0 on tape 1 at Slot 10"},
      // The totals.
      {"a category count off", [](core::Catalogue&, core::CatalogueBuilder& b) { b.CategoryCount(4) = 1; },
       InvariantItem::kCategoryCount, 4, "the number of shows of category 4 says 1 but 0 are recorded"},
      {"a category's Slots off", [](core::Catalogue&, core::CatalogueBuilder& b) { b.CategorySlots(1) = 21; },
       InvariantItem::kCategorySlots, 1, "the Slots of category 1 say 21 but the category 1 shows take 20"},
      {"the free total off", [](core::Catalogue&, core::CatalogueBuilder& b) { b.FreeSlotTotal() += 1; },
       InvariantItem::kFreeSlotTotal, 0, "the free Slot total says 854 but the 12 tapes in use have 853 free Slots"},
      // The labels.
      {"an empty title phrase", [](core::Catalogue&, core::CatalogueBuilder& b) { b.LabelTable(1).clear(); },
       InvariantItem::kLabel, 1, "label 1: a title phrase is 1 to 28 characters, this one is empty"},
      {"an empty category name", [](core::Catalogue&, core::CatalogueBuilder& b) { b.LabelTable(7).clear(); },
       InvariantItem::kLabel, 7, "label 7: a category name is at least 1 character, this one is empty"},
      {"an empty category tag", [](core::Catalogue&, core::CatalogueBuilder& b) { b.LabelTable(14).clear(); },
       InvariantItem::kLabel, 14, "label 14: a category tag is at least 1 character, this one is empty"},
      {"a double quote in a category name",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.LabelTable(8) = "\"S\""; }, InvariantItem::kLabel, 8,
       "label 8: a label holds no double quote"},
  };
  for (const Case& c : cases) {
    core::Catalogue cat = SoundCatalogue();
    core::CatalogueBuilder builder(cat);
    c.edit(cat, builder);
    std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat);
    std::string all;
    bool found = false;
    for (const core::InvariantBreach& b : breaches) {
      all += ItemText(b) + "\n";
      // Other breaches may stand beside the wanted one, since one edit can break several rules:
      // with 2 tapes in use, both tape 3 and the show on it are named. Item, index and message
      // must all match in the same breach.
      found = found || (b.item == c.item && b.index == c.index && b.message == c.message);
    }
    EXPECT_TRUE(found) << c.name << ": wanted " << static_cast<int>(c.item) << "/" << c.index << ": " << c.message
                       << "\n got:\n"
                       << all;
  }
}

// Here the list must come back empty, where the test above looks for one breach among several. A
// check that is too strict fails here.
TEST(CheckInvariants, PassesWhatTheRulesAllow) {
  struct Case {
    std::string name;
    std::function<void(core::Catalogue&, core::CatalogueBuilder&)> edit;
  } cases[] = {
      {"the catalogue as its edits left it", [](core::Catalogue&, core::CatalogueBuilder&) {}},
      {"each sort order",
       [](core::Catalogue& cat, core::CatalogueBuilder&) { cat.SortShowTable(core::SortOrder::kByLength); }},
      // A change of category keeps SortState: the digit is left out of the order's key.
      {"a category changed under the title order",
       [](core::Catalogue& cat, core::CatalogueBuilder&) {
         // After the sort record 0 is Alpha, whose category then goes from 2 to 4 while its place
         // in the table stays the same.
         cat.SortShowTable(core::SortOrder::kByTitle);
         cat.SetCategory(0, 4);
       }},
      // Unsorted, the records may stand anywhere.
      {"records apart and out of order",
       [](core::Catalogue&, core::CatalogueBuilder& b) { std::swap(b.ShowTable()[0], b.ShowTable()[200]); }},
      // Readings beyond the tape's capacity are no part of the catalogue.
      {"a reading beyond the capacity",
       [](core::Catalogue&, core::CatalogueBuilder& b) { b.CounterTable(75) = 99999; }},
      {"tapes in use up to the one with the highest show",
       [](core::Catalogue&, core::CatalogueBuilder& b) {
         // Charlie is on tape 3, so 3 is the lowest number allowed. The free total covers only the
         // tapes in use and has to follow: 74 - 30 = 44 on tape 1, 74 on tape 2 and 74 - 5 = 69 on
         // tape 3.
         b.TapesInUse() = 3;
         b.FreeSlotTotal() = 44 + 74 + 69;
       }},
  };
  for (const Case& c : cases) {
    core::Catalogue cat = SoundCatalogue();
    core::CatalogueBuilder builder(cat);
    c.edit(cat, builder);
    std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat);
    EXPECT_TRUE(breaches.empty()) << c.name << ":\n" << core::InvariantText(breaches);
  }
}

TEST(CheckInvariants, WithoutASoundCapacityNamesThatAlone) {
  core::Catalogue cat = SoundCatalogue();
  core::CatalogueBuilder builder(cat);
  // Both values are out of range, and 0 tapes in use is a breach of its own in the first test, yet
  // only the capacity may be reported here. Tape records, the empty-tape text and the free counts
  // are measured by it, so further breaches would say nothing of use.
  builder.TapeCapacity() = 0;
  builder.TapesInUse() = 0;
  std::vector<core::InvariantBreach> breaches = core::CheckInvariants(cat);
  // An ASSERT and not an EXPECT, because the lines below read the first breach and need it to
  // exist.
  ASSERT_EQ(breaches.size(), 1u) << core::InvariantText(breaches);
  EXPECT_EQ(breaches[0].item, InvariantItem::kTapeCapacity);
  EXPECT_EQ(breaches[0].message, "the tape capacity must be 1 to 99, not 0");
}

}  // namespace
