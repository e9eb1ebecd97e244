// CREATE entries: the dialogue that records one new show, with its checks and
// its bookkeeping. FIND space enters it part-way, with the tape and start given.
#include "entry/create_entry.h"

#include "core/counter_table.h"
#include "core/time_text.h"
#include "entry/check_room.h"
#include "entry/tape_listing.h"
#include "entry/tape_number.h"
#include "entry/time_entry.h"
#include "entry/title_entry.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace entry {
namespace {

namespace keys = platform::keys;

// How one pass through the dialogue ended. kRefused covers both a stretch that is already taken
// and a show that AddShow did not accept.
enum class Result { kStored, kRefused, kRedo, kMenu };

// One entry in two halves, so that FIND space can skip the first and call FromStart with the tape
// and start already in the pending entry. The answers go straight into the caller's PendingEntry,
// which must outlive the dialogue.
class Dialogue {
 public:
  Dialogue(console::Console& con, core::Catalogue& cat, PendingEntry& pending, bool find_mode)
      : con_(con), cat_(cat), p_(pending), find_mode_(find_mode) {}

  // Steps before the start is confirmed: the screen, the tape and the start.
  // False when the user cancelled the tape number.
  bool AskTapeAndStart() {
    if (cat_.ColourScheme()) con_.Colour(2, 9, 1);
    con_.Cls();
    con_.Locate(3, 36);
    Write(kLabel, "Tape #:");
    Colour(kInput);
    auto tape = EnterTapeNumber(con_, cat_);
    // A cancelled tape number leaves the pending entry untouched.
    if (!tape) return false;
    p_.tape = *tape;
    con_.Locate(3, 36);
    // The trailing blanks make the text 11 columns wide, so that it also covers the colon of the
    // prompt and the columns just after it.
    Write(kLabel, "Tape #" + platform::TwoDigitText(p_.tape) + "   ");
    con_.Locate(14, 1);
    Colour(kInstruction);
    ShowTimePrompt(con_);
    for (;;) {
      con_.Locate(5, 32);
      Write(kLabel, "Starting point: ");
      Colour(kInput);
      TimeEntry start = EnterTime(con_, cat_);
      // A start equal to the capacity is asked again, as no Slot would be left for the show. This
      // also means AskLength has at least one length it can accept.
      if (start.slots < cat_.TapeCapacity()) {
        p_.start = start.slots;
        return true;
      }
      con_.ClearRows(4, 6);
    }
  }

  // From the confirmed start to the stored show.
  Result FromStart() {
    const int start = p_.start;
    con_.ConfirmBell();
    con_.ClearRows(5, 5);
    con_.Locate(5, 32);
    Write(kLabel, "Starting point: " + core::ClockText(start));

    int length = AskLength(start);
    int end = start + length;
    // The end is the boundary after the last Slot: a start of 12 and a length of 6 give 18, shown
    // as 1:00 to 1:30. The check comes before the title and category, so that nobody types them
    // for a stretch that is taken.
    if (!cat_.SlotsFree(p_.tape, start, end)) {
      con_.ClearRows(13, 24);
      con_.Locate(15, 1);
      Colour(kMessage);
      con_.ShowCentred("There is already something recorded");
      con_.ShowCentred("in the space you have chosen.");
      // The key is awaited here, so callers return on kRefused without waiting for another.
      con_.WaitAnyKey();
      return Result::kRefused;
    }

    con_.ClearRows(5, 5);
    con_.Locate(5, 28);
    Write(kLabel, "From " + core::ClockText(start) + " to " + core::ClockText(end) + "  (" +
                      core::CounterText(cat_, start) + "-" + core::CounterText(cat_, end) + ")");

    con_.ClearRows(8, 24);
    con_.Locate(11, 1);
    Colour(kInstruction);
    ShowTitlePrompt(con_, cat_);
    p_.title = EnterTitle(con_, cat_, 9);
    con_.ClearRows(8, 24);
    con_.Locate(9, 1);
    Colour(kLabel);
    con_.ShowCentred("\"" + p_.title + "\"");

    con_.Locate(14, 1);
    Colour(kInstruction);
    p_.category = con_.ChooseCategory(cat_.CategoryNames());
    con_.ClearRows(10, 24);
    con_.Locate(11, 1);
    Colour(kLabel);
    con_.ShowCentred(cat_.CategoryName(p_.category));

    Result choice = Confirm();
    if (choice != Result::kStored) return choice;
    // Nothing has been written to the catalogue before this call, so a re-do or a return to the
    // menu has nothing to undo.
    return Store() ? Result::kStored : Result::kRefused;
  }

  // "Item successfully entered" on row 14, the bell and one empty line.
  void Success() {
    con_.Locate(14, 1);
    Colour(kMessage);
    con_.ShowCentred("Item successfully entered");
    con_.ConfirmBell();
    con_.PrintLine();
  }

 private:
  enum Role { kLabel, kInput, kInstruction, kMessage };

  void Colour(Role role) {
    // Indexed by Role, so the colours must stay in the order of the enumerators.
    static constexpr int kForeground[] = {2, 7, 14, 7};
    if (cat_.ColourScheme()) con_.Colour(kForeground[role]);
  }
  void Write(Role role, const std::string& text) {
    Colour(role);
    con_.Print(text);
  }

  // The length, asked until the show has at least one Slot and ends on the tape.
  int AskLength(int start) {
    for (;;) {
      con_.Locate(7, 32);
      Write(kLabel, "Length of show: ");
      Colour(kInput);
      TimeEntry length = EnterTime(con_, cat_);
      // A show may end exactly at the end of the tape: 6 Slots before it, a length of 6 passes and
      // 7 is asked again.
      if (length.slots == 0 || start + length.slots > cat_.TapeCapacity()) {
        con_.ErrorTone();
        con_.ClearRows(6, 9);
        continue;
      }
      con_.ConfirmBell();
      con_.ClearRows(7, 7);
      con_.Locate(7, 1);
      Colour(kLabel);
      con_.ShowCentred("Length of show: " + length.clock);
      // Set only once the length has passed the checks. FIND space reads it after a stored show to
      // work out what is left of the run.
      p_.length = length.slots;
      return length.slots;
    }
  }

  // F1 stores (kStored), F3 re-does, F5 returns to the menu (not in FindMode).
  Result Confirm() {
    con_.Locate(15, 1);
    Colour(kMessage);
    con_.ShowCentred("Press F1 to enter,");
    con_.ShowCentred("F3 to re-do,");
    if (!find_mode_) con_.ShowCentred("or F5 to return to the menu.");
    Result choice;
    // Other keys are ignored, and in FindMode F5 is one of them, so kMenu cannot come back from
    // there.
    for (;;) {
      int f = keys::FunctionKeyNumber(con_.ReadKey());
      if (f == 1)
        choice = Result::kStored;
      else if (f == 3)
        choice = Result::kRedo;
      else if (f == 5 && !find_mode_)
        choice = Result::kMenu;
      else
        continue;
      break;
    }
    con_.ClearRows(12, 24);
    return choice;
  }

  // An empty result from AddShow means the show was not stored, which FromStart turns into
  // kRefused.
  bool Store() { return cat_.AddShow(p_.tape, p_.start, p_.length, p_.title, p_.category).has_value(); }

  console::Console& con_;
  core::Catalogue& cat_;
  PendingEntry& p_;
  bool find_mode_;
};

}  // namespace

void CreateEntry(console::Console& con, core::Catalogue& cat) {
  for (;;) {
    // Asked again on every round, because each stored show takes up a place. CheckRoom has shown
    // its own message by the time it returns 0.
    if (CheckRoom(con, cat) == 0) return;
    // A fresh entry each round: a re-do starts over from the tape number and keeps none of the
    // earlier answers.
    PendingEntry pending;
    Dialogue dialogue(con, cat, pending, false);
    if (!dialogue.AskTapeAndStart()) return;
    Result result = dialogue.FromStart();
    if (result == Result::kRedo) continue;
    // Both a refusal and F5 end the command here.
    if (result != Result::kStored) return;
    dialogue.Success();
    con.ShowCentred("Press F1 to make another entry,");
    con.ShowCentred("or any other key");
    con.ShowCentred("to return to the menu.");
    if (!keys::IsFunctionKey(con.ReadKey(), 1)) return;
  }
}

FindModeEnd CreateEntryInFindMode(console::Console& con, core::Catalogue& cat, PendingEntry& pending) {
  Dialogue dialogue(con, cat, pending, true);
  // There is no room check on this path; FIND space makes it before each entry.
  Result result = dialogue.FromStart();
  if (result == Result::kStored) {
    dialogue.Success();
    return FindModeEnd::kStored;
  }
  if (result == Result::kRedo) {
    // The ordinary run works on its own PendingEntry, so the caller's still holds the abandoned
    // answers and says nothing about what was stored. The caller must not count its length as
    // used.
    CreateEntry(con, cat);
    return FindModeEnd::kRedone;
  }
  return FindModeEnd::kRefused;
}

}  // namespace entry
