// Title entry with its F1-F8 shorthand, the instruction blocks, trimming and the title search.
#include "entry/title_entry.h"

#include "core/catalogue.h"
#include "core/dates.h"
#include "platform/model/keys.h"
#include "platform/model/number_text.h"

namespace entry {
namespace {

namespace keys = platform::keys;

// What a function key inserts into a title; empty for the keys without shorthand.
std::string Shorthand(core::Catalogue& cat, int f) {
  if (f == 1) return " " + cat.CurrentDate();
  if (f == 2) {
    // NextDate is brought up to date first, so that the text inserted is not one left from an
    // earlier call.
    cat.NextDay();
    return " " + cat.NextDate();
  }
  // F3 to F8 stand for the stored shorthands 1 to 6.
  if (f >= 3 && f <= 8) return cat.TitleShorthand(f - 2);
  return {};
}

}  // namespace

std::string EnterTitle(console::Console& con, core::Catalogue& cat, int row) {
  constexpr std::size_t kMax = core::kTitleWidth;
  std::string text;
  con.Locate(row, 32);
  con.Print("\"");
  con.ShowCursor();
  for (;;) {
    int column = 33 + static_cast<int>(text.size());
    con.Locate(row, column);
    std::string key = con.ReadKey();
    std::string accepted;
    if (key.size() == 2) {
      // A two-character key is looked up as a function key; one without shorthand gives an empty
      // text and is passed over.
      accepted = Shorthand(cat, keys::FunctionKeyNumber(key));
      if (accepted.empty()) continue;
    } else if (key.size() == 1) {
      // A typed double quote goes in as an apostrophe, as double quotes mark the title's two ends
      // on the screen.
      char c = key[0] == '"' ? '\'' : key[0];
      if (c == keys::kBackspace) {
        if (text.empty()) continue;
        con.Locate(row, column - 1);
        // Two blanks wipe the last character and the place after it; the next turn puts the cursor
        // back by the shortened text.
        con.Print("  ");
        text.pop_back();
        continue;
      }
      if (c == keys::kReturn) {
        // Return is passed over until something is typed, so the result holds at least one
        // character.
        if (text.empty()) continue;
        con.Print("\"");
        con.PrintLine();
        break;
      }
      // "[" is a key title entry passes over, though a title may hold one.
      if (!core::IsTitleCharacter(c) || c == '[') continue;
      accepted = std::string(1, c);
    } else {
      continue;
    }
    con.Print(accepted);
    text += accepted;
    // A title of exactly 28 characters still waits for Return or Backspace. One more character
    // ends the entry by itself: 25 typed and a shorthand of 6 make 31, of which the first 28 stay.
    if (text.size() > kMax) {
      text.resize(kMax);
      break;
    }
  }
  con.ConfirmBell();
  con.HideCursor();
  return text;
}

void ShowTitlePrompt(console::Console& con, core::Catalogue& cat) {
  for (const char* line : {"Enter the title", "", "Single-key shorthand:", "(changable through auxiliary menu)", ""}) {
    con.ShowCentred(line);
  }
  ShowTitleShorthand(con, cat);
}

void ShowTitleShorthand(console::Console& con, core::Catalogue& cat) {
  cat.NextDay();
  auto line = [&con](const std::string& text) {
    con.Locate(con.Row(), 23);
    con.PrintLine(text);
  };
  line("F1: " + cat.CurrentDate());
  line("F2: " + cat.NextDate());
  for (int n = 3; n <= 8; ++n) line("F" + std::to_string(n) + ": " + cat.TitleShorthand(n - 2));
}

std::string QuotedTitle(const core::ShowRecord& record) { return "\"" + TrimTitle(record.Title()) + "\""; }

void ShowTitleOnTape(console::Console& con, const core::ShowRecord& record) {
  con.Cls();
  con.Locate(8, 1);
  con.ShowCentred(QuotedTitle(record));
  con.PrintLine();
  con.ShowCentred("on tape " + platform::NumberText(record.Tape()));
  con.PrintLine();
}

bool TitleStartsWith(const core::ShowRecord& record, const std::string& text) {
  // The stored field is filled with blanks, so a text with a blank typed at its end can still
  // match a shorter title. An empty text matches every show that is not vacant.
  return !record.IsVacant() && record.Title().compare(0, text.size(), text) == 0;
}

std::string TrimTitle(std::string_view field) {
  std::size_t end = field.find_last_not_of(' ');
  // A field of blanks alone gives an empty string; blanks at the front or inside stay.
  return std::string(end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1));
}

}  // namespace entry
