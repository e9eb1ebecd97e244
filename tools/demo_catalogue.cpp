// The demo catalogue's shows, stored through the catalogue's own edits.
#include "tools/demo_catalogue.h"

#include <iterator>

#include "core/new_catalogue.h"

namespace tools {
namespace {

struct DemoShow {
  int tape, start, length;
  const char* title;
  int category;  // 1 films, 2 television, 3 music and stage, 4 keepers
};

const DemoShow kShows[] = {
    {1, 0, 22, "The Lighthouse Keeper's Son", 1},
    {1, 24, 20, "Midnight on Harbour Street", 1},
    {1, 46, 19, "A Summer in Valdoro", 1},
    {2, 0, 23, "The Clockmaker's Daughter", 1},
    {2, 23, 21, "Red Dust, Blue Sky", 1},
    {2, 44, 24, "Seven Days in Lisbon", 1},
    {2, 68, 6, "The Quiz at Eight", 2},
    {3, 0, 12, "Harbour Patrol: Ep. 12", 2},
    {3, 12, 12, "Harbour Patrol: Ep. 13", 2},
    {3, 30, 12, "Kitchen Garden Hour", 2},
    {3, 48, 12, "Dr. Fenwick's Practice", 2},
    {4, 0, 24, "Spring Gala Concert", 3},
    {4, 24, 30, "Opera in the Park", 3},
    {5, 0, 24, "Wedding of Anna and Tom", 4},
    {5, 24, 12, "Grandma's 80th Birthday", 4},
    {5, 36, 3, "Baby's First Steps", 4},
    {5, 40, 8, "Christmas Morning", 4},
    {6, 6, 12, "Wild Coasts of the North", 2},
    {6, 18, 6, "Evening News Special", 2},
    {6, 36, 12, "The Riverside Jazz Hour", 3},
    {6, 50, 22, "Captain Marlowe Returns", 1},
    {7, 0, 18, "Saturday Morning Cartoons", 2},
    {7, 18, 12, "Castle Mysteries Part 1", 2},
    {7, 30, 12, "Castle Mysteries Part 2", 2},
    {7, 60, 9, "School Play", 4},
    {8, 0, 20, "The Last Train to Ashford", 1},
    {8, 20, 19, "The Glass Orchard", 1},
    {8, 39, 21, "Northern Lights Express", 1},
    {9, 10, 26, "The Winter Ballet", 3},
    {9, 40, 18, "Brass Band Championship", 3},
    {9, 58, 12, "Folk Night at the Mill", 3},
    {10, 0, 15, "Holiday in Cornwall", 4},
    {10, 20, 48, "County Cricket Final", 2},
    {11, 0, 6, "Morning Exercise Class", 2},
    {11, 6, 6, "Cooking with Marguerite", 2},
    {11, 12, 12, "The Puzzle Hour", 2},
    {11, 40, 20, "Dark Waters", 1},
    {11, 62, 12, "Songs from the Valley", 3},
};

void Record(core::Catalogue& cat, const DemoShow& show) {
  cat.AddShow(show.tape, show.start, show.length, show.title, show.category);
}

// Invented titles for the full catalogue, two words and a number.
const char* const kFirstWords[] = {"Silver", "Midnight", "Northern", "Golden", "Quiet",   "Harbour",
                                   "Winter", "Crimson",  "Hidden",   "Summer", "Distant", "Painted"};
const char* const kSecondWords[] = {"Valley",  "Express", "Garden",    "Orchard",  "Lantern",
                                    "Station", "Voyage",  "Chronicle", "Serenade", "Frontier"};

}  // namespace

core::Catalogue FullCatalogue(const std::string& today) {
  core::Catalogue cat = core::EmptyCatalogue(90, 99, today);
  unsigned seed = 1986;
  auto next = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int n = 0; n < core::MaxShows; ++n) {
    const int tape = 1 + n / 4, slot_in_tape = n % 4;
    // Four shows of 6 to 22 Slots in the four quarters of the tape, each after a gap.
    int length = 6 + static_cast<int>(next(17));
    int start = slot_in_tape * 24 + static_cast<int>(next(3));
    std::string title = std::string(kFirstWords[next(12)]) + " " + kSecondWords[next(10)] + " " + std::to_string(n + 1);
    Record(cat, {tape, start, length, title.c_str(), 1 + static_cast<int>(next(4))});
  }
  cat.MarkSaved();  // as the files hold it
  return cat;
}

core::Catalogue DemoCatalogue(const std::string& today) {
  core::Catalogue cat = core::EmptyCatalogue(12, 74, today);
  // A show deleted long ago left record 5 vacant among the others: the sixth
  // show was recorded after the rest. Tape 12 stays empty.
  constexpr int kDeletedRecord = 5;
  for (int i = 0; i < static_cast<int>(std::size(kShows)); ++i) {
    Record(cat, i == kDeletedRecord ? DemoShow{12, 0, 1, "Deleted long ago", 1} : kShows[i]);
  }
  Record(cat, kShows[kDeletedRecord]);
  cat.RemoveShow(kDeletedRecord);
  cat.MarkSaved();  // as the files hold it
  return cat;
}

}  // namespace tools
