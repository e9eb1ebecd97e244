// The room check: how many more shows the catalogue can take, with a warning near the end.
#include "entry/check_room.h"

#include "entry/tape_listing.h"
#include "platform/model/number_text.h"

namespace entry {

int CheckRoom(console::Console& con, const core::Catalogue& cat) {
  const int shows = cat.ShowCount();
  // A count beyond the table's size leaves no room at all.
  int room = shows >= core::MaxShows ? 0 : core::MaxShows - shows;
  if (room >= 5) return room;
  con.Cls();
  const char* full[] = {"There is no room for any", "additional entries into the files.",
                        "To make room, you must first watch", "and delete some of this stuff!"};
  std::string nearly[] = {"There is only room for", " " + platform::NumberText(room) + " more shows in the files.",
                          "Don't you think you should watch", "and delete some of this stuff?"};
  const int rows[] = {8, 10, 13, 15};
  for (int i = 0; i < 4; ++i) {
    con.Locate(rows[i], 1);
    con.ShowCentred(room == 0 ? std::string(full[i]) : nearly[i]);
  }
  con.WaitAnyKey();
  return room;
}

}  // namespace entry
