// Reading the rows of an import: the header's columns, then each row's fields.
#include "exchange/import_rows.h"

#include <algorithm>
#include <charconv>

#include "core/time_text.h"
#include "exchange/csv_reader.h"
#include "exchange/import_times.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"
#include "platform/model/terminal_text.h"

namespace exchange {
namespace {

// Digits alone: a sign is no part of a tape or a category number.
bool WholeNumber(std::string_view text, int& value) {
  // from_chars would take a minus sign, so the first character is checked here.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "4a" stops early and fails, and a number too large for
  // int sets ec. The value may already be written when this returns false, so callers use it only
  // on true.
  return ec == std::errc() && end == text.data() + text.size();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Collects every problem of the header before returning, so one run shows them all. The caller
// must look at out.file_problems before it uses the columns.
Columns ReadHeader(const CsvRow& row, const ImportOptions& options, ImportRows& out) {
  std::vector<std::string> names;
  for (const CsvField& f : row.fields) names.push_back(TrimBlanks(f.text));
  Columns columns = ReadColumns(names, options.columns);
  for (const std::string& problem : columns.problems) out.file_problems.push_back({row.line, problem});
  auto missing = [&](const std::string& what) {
    out.file_problems.push_back({row.line, "the header names no " + what});
  };
  // A field the command line names a column for has had its say above.
  auto chosen = [&](Field field) {
    return std::any_of(options.columns.begin(), options.columns.end(),
                       [&](const ColumnChoice& c) { return c.field == field; });
  };
  if (!columns.Has(Field::kTitle) && !chosen(Field::kTitle))
    missing("Title column (nor Name); --column title=HEADER names another");
  // Start and End together stand in for a length, because ReadPlace takes the difference; either
  // one alone does not.
  if (!columns.Has(Field::kLength) && !chosen(Field::kLength) &&
      !(columns.Has(Field::kStart) && columns.Has(Field::kEnd))) {
    missing(
        "Length column (nor Running Time, Runtime, Duration and the like, nor Start and End); "
        "--column length=HEADER names another");
  }
  // A Keeper column is enough for the header, though a row that does not say yes there then still
  // needs a category or the default.
  if (!columns.Has(Field::kCategory) && !columns.Has(Field::kKeeper) && !chosen(Field::kCategory) &&
      !chosen(Field::kKeeper) && options.default_category == 0) {
    missing("Category column (nor Keeper); --default-category N puts every show into category N");
  }
  return columns;
}

// Reads one row and is made anew for each. It keeps references only, so the catalogue, columns,
// options and row must outlive it. The problem text handed to Read must be empty, since ReadPlace
// takes any text in it as a failure.
class RowReader {
 public:
  RowReader(const core::Catalogue& cat, const Columns& columns, const ImportOptions& options, const CsvRow& row)
      : cat_(cat), columns_(columns), options_(options), row_(row) {}

  // The row as a show, or its first problem.
  std::optional<ImportRow> Read(std::string& problem) {
    ImportRow show;
    show.line = row_.line;
    // The order decides which reason is reported: the first step to fail stops the others, so a
    // row yields one problem at most.
    if (!ReadTitle(show, problem) || !ReadCategory(show, problem) || !ReadPlace(show, problem)) return std::nullopt;
    return show;
  }

 private:
  const CsvField* Get(Field field) const {
    int at = columns_.at[static_cast<std::size_t>(field)];
    // A row may have fewer fields than the header. A field past its end counts as absent, just
    // like one that no column feeds.
    if (at < 0 || static_cast<std::size_t>(at) >= row_.fields.size()) return nullptr;
    return &row_.fields[static_cast<std::size_t>(at)];
  }
  std::string Text(Field field) const {
    const CsvField* f = Get(field);
    return f ? TrimBlanks(f->text) : std::string();
  }

  // Takes the field itself rather than Text, because whether it was quoted decides what happens to
  // its leading blanks.
  bool ReadTitle(ImportRow& show, std::string& problem) {
    const CsvField* f = Get(Field::kTitle);
    const std::string given = f ? f->text : std::string();
    // A view into given, which stays as the file has it for the messages and for given_title.
    std::string_view text = given;
    // An unquoted field's blanks at the start are the file's layout more
    // often than the title's; they are left off, and the title is listed.
    bool blanks_left_off = false;
    while (f && !f->quoted && !text.empty() && IsBlank(text.front())) {
      text.remove_prefix(1);
      blanks_left_off = true;
    }
    Converted title = TitleFromUtf8(text);
    // A title is filled with blanks to 28 characters: those at its end change nothing.
    while (!title.text.empty() && title.text.back() == ' ') title.text.pop_back();
    if (!title.problem.empty()) {
      problem = "the title " + platform::QuotedText(given) + " cannot be taken: " + title.problem;
      return false;
    }
    // Catches an absent field, an empty one and one of blanks alone, quoted or not.
    if (title.text.find_first_not_of(' ') == std::string::npos) {
      problem = "the row has no title";
      return false;
    }
    show.title = CutTitle(title.text);
    std::vector<std::string> changes;
    if (title.changed) changes.push_back("characters a title cannot hold");
    if (blanks_left_off) changes.push_back("blanks at the start left off");
    // Compared after the blanks at the end are gone, so a title that only had spare blanks there
    // is not reported as cut.
    if (show.title != title.text) changes.push_back("cut to 28 characters");
    for (const std::string& change : changes) show.title_change += (show.title_change.empty() ? "" : ", ") + change;
    // WriteNotes lists a title when given_title is not empty, so it must stay empty for a title
    // that was taken as it is.
    if (!changes.empty()) show.given_title = given;
    return true;
  }

  std::string FourCategories() const {
    std::string four;
    for (int c = 1; c <= core::kCategories; ++c) {
      // Gives the form 1 "A", 2 "B", 3 "C" and 4 "D", with the catalogue's own names.
      four += (c == 1                   ? ""
               : c == core::kCategories ? " and "
                                        : ", ") +
              std::to_string(c) + " " + platform::QuotedText(platform::Cp437ToUtf8(cat_.CategoryName(c)));
    }
    return four;
  }

  // A named category decides, and the Keeper column may only agree with it. Without a name, yes in
  // the Keeper column decides, and the default category comes last.
  bool ReadCategory(ImportRow& show, std::string& problem) {
    const std::string named = Text(Field::kCategory), keeper = AsciiLower(Text(Field::kKeeper));
    // A blank Keeper field says nothing and passes; any other word, such as "x" or "1", refuses
    // the row.
    if (!keeper.empty() && keeper != "yes" && keeper != "no") {
      problem = "the Keeper column takes yes or no, not " + platform::QuotedText(Text(Field::kKeeper));
      return false;
    }
    if (named.empty()) {
      // Comes before the default, so yes gives the keepers' category even under --default-category
      // 2.
      if (keeper == "yes") {
        show.category = core::kKeeper;
        return true;
      }
      if (options_.default_category != 0) {
        if (keeper == "no" && options_.default_category == core::kKeeper) {
          problem = "the Keeper column says no, but --default-category 4 is the keepers' category";
          return false;
        }
        show.category = options_.default_category;
        return true;
      }
      // Also reached by a row that only says no to Keeper: that rules one category out but does
      // not choose among the others.
      problem =
          "the row has no category (a number 1 to 4, a name, or yes in the Keeper column; "
          "--default-category N gives every such row category N)";
      return false;
    }
    const std::vector<int> named_categories = CategoriesNamed(cat_, named);
    if (named_categories.empty()) {
      problem = "there is no category " + platform::QuotedText(named) + "; the four are " + FourCategories() +
                " (REELKP --category N NAME renames one)";
      return false;
    }
    if (named_categories.size() > 1) {
      std::string which;
      for (std::size_t i = 0; i < named_categories.size(); ++i) {
        // Three matches read "1, 2 or 3", two read "1 or 2".
        which += (i == 0 ? "" : i + 1 == named_categories.size() ? " or " : ", ") + std::to_string(named_categories[i]);
      }
      problem = "the category " + platform::QuotedText(named) + " could be category " + which +
                " (their names or tags are alike); give its number";
      return false;
    }
    const int category = named_categories.front();
    if (keeper == "yes" && category != core::kKeeper) {
      problem =
          "the Keeper column says yes, but category " + platform::QuotedText(named) + " is not the keepers' category 4";
      return false;
    }
    if (keeper == "no" && category == core::kKeeper) {
      problem =
          "the Keeper column says no, but category " + platform::QuotedText(named) + " is the keepers' category 4";
      return false;
    }
    show.category = category;
    return true;
  }

  // No value means either a blank field or a bad time. Only problem tells them apart: a blank
  // field leaves it untouched.
  std::optional<int> Place(Field field, std::string& problem) const {
    std::string text = Text(field);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<int> slots = SlotsOfTime(text, why);
    // The text in why is the end of a sentence. A start of "1:07" is 4020 seconds, 120 past a
    // multiple of 300, and gives: the start "1:07" is not on the five-minute grid of the tapes.
    if (!slots) problem = "the " + AsciiLower(FieldName(field)) + " " + platform::QuotedText(text) + " " + why;
    return slots;
  }

  std::optional<int> Length(ImportRow& show, std::string& problem) const {
    std::string text = Text(Field::kLength);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<LengthSlots> length = LengthOfTime(text, why);
    if (!length) {
      problem = "the length " + platform::QuotedText(text) + " " + why;
      return std::nullopt;
    }
    // Unlike a start or an end, a length off the grid is accepted and rounded up: "1:47" is 6420
    // seconds, and (6420 + 299) / 300 gives 22 Slots. The text is kept so that WriteNotes can show
    // the change.
    if (length->rounded) show.given_length = text;
    return length->slots;
  }

  // Fills in the length, and the tape and start as far as the row gives them. What stays empty
  // tells the import which search to use for the show.
  bool ReadPlace(ImportRow& show, std::string& problem) {
    const int capacity = cat_.TapeCapacity();
    std::optional<int> start = Place(Field::kStart, problem);
    // Each time is read only while problem is empty, so a later one cannot overwrite the first
    // reason.
    std::optional<int> end = problem.empty() ? Place(Field::kEnd, problem) : std::nullopt;
    std::optional<int> length = problem.empty() ? Length(show, problem) : std::nullopt;
    if (!problem.empty()) return false;
    const std::string tape_text = Text(Field::kTape);
    if (start && tape_text.empty()) {
      problem =
          "the row gives a start but no tape; give the tape too, or neither "
          "(then the show is placed where FIND space would put it)";
      return false;
    }
    if (end && !start) {
      problem = "the row gives an end but no start";
      return false;
    }
    // Start 1:00 and End 2:35 are Slots 12 and 31, so the length is 19 Slots, or 1:35. The end
    // must be later than the start, as both are places on one tape.
    if (!length && end && start) {
      if (*end <= *start) {
        problem = "the end " + core::ClockText(*end) + " is not after the start " + core::ClockText(*start);
        return false;
      }
      length = *end - *start;
    }
    if (!length) {
      problem = "the row has no length (a Length, or a Start and an End)";
      return false;
    }
    // Compares the length after rounding. With a start of 1:00 and a length of 107 minutes, 12 +
    // 22 = 34, so the end must be 2:50; 2:45 is refused.
    if (end && start && *start + *length != *end) {
      problem = "the end " + core::ClockText(*end) + " is not the start " + core::ClockText(*start) +
                " plus the length " + core::ClockText(*length);
      return false;
    }
    // A length written as "0" is a valid time and gets as far as this check.
    if (*length <= 0) {
      problem = "the show has no length";
      return false;
    }
    // Checked before the tape is looked at, so it also holds for rows that are yet to be placed.
    if (*length > capacity) {
      problem = "the length " + core::ClockText(*length) + " is longer than a tape (" + core::ClockText(capacity) + ")";
      return false;
    }
    show.length = *length;
    if (tape_text.empty()) return true;
    int tape = 0;
    if (!WholeNumber(tape_text, tape)) {
      problem = "the tape " + platform::QuotedText(tape_text) + " is not a tape number";
      return false;
    }
    if (tape < 1 || tape > cat_.TapesInUse()) {
      problem = "tape " + std::to_string(tape) + " is not in use (tapes 1 to " + std::to_string(cat_.TapesInUse()) +
                " are; ADD/SUBTRACT tapes adds more)";
      return false;
    }
    show.tape = tape;
    // With a tape alone, nothing here tells whether the show finds room on it.
    if (!start) return true;
    // A show may end exactly at the end of the tape: with 99 Slots, start 80 and length 19 fit,
    // and length 20 does not.
    if (*start >= capacity || *start + *length > capacity) {
      problem = "the show runs from " + core::ClockText(*start) + " to " + core::ClockText(*start + *length) +
                ", past the end of the tape at " + core::ClockText(capacity);
      return false;
    }
    show.start = start;
    return true;
  }

  const core::Catalogue& cat_;
  const Columns& columns_;
  const ImportOptions& options_;
  const CsvRow& row_;
};

bool IsEmptyField(const CsvField& f) { return f.text.find_first_not_of(" \t") == std::string::npos; }

bool AllEmpty(const CsvRow& row) { return std::all_of(row.fields.begin(), row.fields.end(), IsEmptyField); }

// Fields beyond the header's columns that hold something: the empty ones a
// spreadsheet leaves after a row's last cell (a separator at its end) hold nothing.
bool HoldsMoreThan(const CsvRow& row, std::size_t columns) {
  // The size is tested first because begin() + columns would pass the end of a shorter row. Under
  // a header of five columns, a row of seven fields passes when the last two are blank.
  return row.fields.size() > columns &&
         !std::all_of(row.fields.begin() + static_cast<std::ptrdiff_t>(columns), row.fields.end(), IsEmptyField);
}

}  // namespace

std::vector<int> CategoriesNamed(const core::Catalogue& cat, std::string_view text) {
  int number = 0;
  // A number from 1 to 4 wins over any label, even if another category is named "2". Other
  // numbers, such as 7, are still looked up as names.
  if (WholeNumber(text, number) && number >= 1 && number <= core::kCategories) return {number};
  std::vector<int> found;
  for (int c = 1; c <= core::kCategories; ++c) {
    for (const std::string& label : {cat.CategoryName(c), cat.CategoryTag(c)}) {
      // Labels are kept in code page 437 and the file's text is UTF-8, so the label is converted
      // before the two are compared without regard to case.
      if (SmallLetters(platform::Cp437ToUtf8(label)) == SmallLetters(text)) {
        found.push_back(c);
        // A category whose name and tag both match is counted once; otherwise it would look
        // ambiguous.
        break;
      }
    }
  }
  return found;
}

// A problem of the whole file ends the reading with no rows. After that, each row below the header
// ends up in rows or in problems, unless it is blank and skipped.
ImportRows ReadImportRows(const core::Catalogue& cat, std::string_view csv, const ImportOptions& options) {
  ImportRows out;
  CsvText text = ReadCsv(csv);
  if (!text.error.empty()) {
    out.file_problems.push_back({text.error_line, text.error});
    return out;
  }
  if (text.rows.empty()) {
    out.file_problems.push_back({0, "the file holds no header and no shows"});
    return out;
  }
  // Stored before the check for problems, so the columns found are returned even when the header
  // is refused.
  out.columns = ReadHeader(text.rows.front(), options, out);
  if (!out.file_problems.empty()) return out;
  for (std::size_t i = 1; i < text.rows.size(); ++i) {
    const CsvRow& row = text.rows[i];
    if (AllEmpty(row)) continue;
    // Too many fields can mean a separator inside an unquoted text, which would shift the values
    // into the wrong columns, so the row is refused rather than read. Too few are allowed.
    if (HoldsMoreThan(row, text.rows.front().fields.size())) {
      out.problems.push_back({row.line, "the row has " + std::to_string(row.fields.size()) + " fields, the header " +
                                            std::to_string(text.rows.front().fields.size())});
      continue;
    }
    // Declared inside the loop, so each row starts with the empty text that RowReader needs.
    std::string problem;
    if (std::optional<ImportRow> show = RowReader(cat, out.columns, options, row).Read(problem)) {
      out.rows.push_back(*show);
    } else {
      out.problems.push_back({row.line, problem});
    }
  }
  return out;
}

}  // namespace exchange
