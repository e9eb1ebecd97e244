// Reading the rows of an import: the header's columns, then each row's fields.
#include "exchange/import_rows.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/time_text.h"
#include "entry/time_entry.h"
#include "exchange/csv_reader.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"

namespace exchange {
namespace {

enum Column { kTitle, kCategory, kTape, kStart, kEnd, kLength, kKeeper, kColumns };
// The export's header names, in the order of the columns above; its two
// counter columns are read past, since the counter readings follow from the
// catalogue's own calibration.
constexpr std::array<const char*, kColumns> kNames = {"Title", "Category", "Tape", "Start", "End", "Length", "Keeper"};
constexpr std::array<const char*, 2> kPassedOver = {"Start counter", "End counter"};

// A time of this many hours or more is no time on a tape (the longest holds 8:15).
constexpr int kMostHours = 100;

std::string Quoted(std::string_view text) { return "\"" + ShownText(text) + "\""; }

// Digits alone: a sign is no part of a time, a tape or a category number.
bool WholeNumber(std::string_view text, int& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Which field of a row holds each column; -1 where the file has none.
struct Header {
  std::array<int, kColumns> at;
  Header() { at.fill(-1); }
  bool Has(Column c) const { return at[c] >= 0; }
};

Header ReadHeader(const CsvRow& row, ImportRows& out) {
  Header header;
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    const std::string& name = row.fields[i].text;
    auto known =
        std::find_if(kNames.begin(), kNames.end(), [&](const char* n) { return AsciiLower(n) == AsciiLower(name); });
    if (known == kNames.end()) {
      bool passed = std::any_of(kPassedOver.begin(), kPassedOver.end(),
                                [&](const char* n) { return AsciiLower(n) == AsciiLower(name); });
      if (!passed) out.ignored.push_back(name);
      continue;
    }
    int& at = header.at[static_cast<std::size_t>(known - kNames.begin())];
    if (at >= 0) out.problems.push_back({row.line, "the column " + Quoted(*known) + " is named twice"});
    at = static_cast<int>(i);
  }
  auto missing = [&](const std::string& what) { out.problems.push_back({row.line, "the header names no " + what}); };
  if (!header.Has(kTitle)) missing("Title column");
  if (!header.Has(kLength) && !(header.Has(kStart) && header.Has(kEnd))) missing("Length column (nor Start and End)");
  if (!header.Has(kCategory) && !header.Has(kKeeper)) missing("Category column (nor Keeper)");
  if (header.Has(kTape) != header.Has(kStart))
    missing(header.Has(kTape) ? "Start column beside Tape" : "Tape column beside Start");
  return header;
}

class RowReader {
 public:
  RowReader(const core::Catalogue& cat, const Header& header, const CsvRow& row)
      : cat_(cat), header_(header), row_(row) {}

  // The row as a show, or its first problem.
  std::optional<ImportRow> Read(std::string& problem) {
    ImportRow show;
    show.line = row_.line;
    if (!ReadTitle(show, problem) || !ReadCategory(show, problem) || !ReadPlace(show, problem)) return std::nullopt;
    return show;
  }

 private:
  const CsvField* Field(Column c) const {
    int at = header_.at[c];
    if (at < 0 || static_cast<std::size_t>(at) >= row_.fields.size()) return nullptr;
    return &row_.fields[static_cast<std::size_t>(at)];
  }
  std::string Text(Column c) const {
    const CsvField* f = Field(c);
    return f ? TrimBlanks(f->text) : std::string();
  }

  bool ReadTitle(ImportRow& show, std::string& problem) {
    const CsvField* f = Field(kTitle);
    std::string given = f ? f->text : std::string();
    Converted title = TitleFromUtf8(given);
    while (!title.text.empty() && title.text.back() == ' ') title.text.pop_back();  // a title is blank-filled anyway
    if (!title.problem.empty()) {
      problem = "the title " + Quoted(given) + " cannot be taken: " + title.problem;
    } else if (title.text.find_first_not_of(' ') == std::string::npos) {
      problem = "the row has no title";
    } else if (title.text.size() > static_cast<std::size_t>(core::kTitleWidth)) {
      problem = "the title " + Quoted(given) + " has " + std::to_string(title.text.size()) +
                " characters; a title has at most 28";
    }
    if (!problem.empty()) return false;
    show.title = title.text;
    if (title.changed) show.given_title = given;
    return true;
  }

  bool ReadCategory(ImportRow& show, std::string& problem) {
    const std::string named = Text(kCategory), keeper = AsciiLower(Text(kKeeper));
    if (!keeper.empty() && keeper != "yes" && keeper != "no") {
      problem = "the Keeper column takes yes or no, not " + Quoted(Text(kKeeper));
      return false;
    }
    if (named.empty()) {
      if (keeper == "yes") {
        show.category = core::kKeeper;
        return true;
      }
      problem = "the row has no category (a number 1 to 4, a name, or yes in the Keeper column)";
      return false;
    }
    const std::vector<int> named_categories = CategoriesNamed(cat_, named);
    if (named_categories.empty()) {
      problem = "there is no category " + Quoted(named) + " (REELKP --category lists the four)";
      return false;
    }
    if (named_categories.size() > 1) {
      std::string which;
      for (std::size_t i = 0; i < named_categories.size(); ++i) {
        which += (i == 0 ? "" : i + 1 == named_categories.size() ? " or " : ", ") + std::to_string(named_categories[i]);
      }
      problem = "the category " + Quoted(named) + " could be category " + which +
                " (their names or tags are alike); give its number";
      return false;
    }
    const std::optional<int> category = named_categories.front();
    if (keeper == "yes" && *category != core::kKeeper) {
      problem = "the Keeper column says yes, but category " + Quoted(named) + " is not the keepers' category 4";
      return false;
    }
    if (keeper == "no" && *category == core::kKeeper) {
      problem = "the Keeper column says no, but category " + Quoted(named) + " is the keepers' category 4";
      return false;
    }
    show.category = *category;
    return true;
  }

  std::optional<int> Time(Column c, const char* what, std::string& problem) {
    std::string text = Text(c);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<int> slots = SlotsOfTime(text, why);
    if (!slots) problem = std::string("the ") + what + " " + Quoted(text) + " " + why;
    return slots;
  }

  bool ReadPlace(ImportRow& show, std::string& problem) {
    const int capacity = cat_.TapeCapacity();
    std::optional<int> start = Time(kStart, "start", problem);
    std::optional<int> end = problem.empty() ? Time(kEnd, "end", problem) : std::nullopt;
    std::optional<int> length = problem.empty() ? Time(kLength, "length", problem) : std::nullopt;
    if (!problem.empty()) return false;
    std::string tape_text = Text(kTape);
    if (tape_text.empty() != !start) {
      problem = "give both the tape and the start, or neither (then the show is placed where FIND space would put it)";
      return false;
    }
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
    if (length && end && start && *start + *length != *end) {
      problem = "the end " + core::ClockText(*end) + " is not the start " + core::ClockText(*start) +
                " plus the length " + core::ClockText(*length);
      return false;
    }
    if (*length <= 0) {
      problem = "the show has no length";
      return false;
    }
    if (*length > capacity) {
      problem = "the length " + core::ClockText(*length) + " is longer than a tape (" + core::ClockText(capacity) + ")";
      return false;
    }
    show.length = *length;
    if (!start) return true;
    int tape = 0;
    if (!WholeNumber(tape_text, tape)) {
      problem = "the tape " + Quoted(tape_text) + " is not a tape number";
      return false;
    }
    if (tape < 1 || tape > cat_.TapesInUse()) {
      problem = "tape " + std::to_string(tape) + " is not in use (tapes 1 to " + std::to_string(cat_.TapesInUse()) +
                " are; ADD/SUBTRACT tapes adds more)";
      return false;
    }
    if (*start >= capacity || *start + *length > capacity) {
      problem = "the show runs from " + core::ClockText(*start) + " to " + core::ClockText(*start + *length) +
                ", past the end of the tape at " + core::ClockText(capacity);
      return false;
    }
    show.tape = tape;
    show.start = start;
    return true;
  }

  const core::Catalogue& cat_;
  const Header& header_;
  const CsvRow& row_;
};

bool AllEmpty(const CsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const CsvField& f) { return f.text.find_first_not_of(" \t") == std::string::npos; });
}

}  // namespace

std::vector<int> CategoriesNamed(const core::Catalogue& cat, std::string_view text) {
  int number = 0;
  if (WholeNumber(text, number) && number >= 1 && number <= core::kCategories) return {number};
  std::vector<int> found;
  for (int c = 1; c <= core::kCategories; ++c) {
    for (const std::string& label : {cat.CategoryName(c), cat.CategoryTag(c)}) {
      if (AsciiLower(platform::Cp437ToUtf8(label)) == AsciiLower(text)) {
        found.push_back(c);
        break;
      }
    }
  }
  return found;
}

std::optional<int> SlotsOfTime(std::string_view text, std::string& problem) {
  int minutes = 0;
  std::size_t colon = text.find(':');
  int hours = 0, rest = 0;
  bool shaped = colon == std::string_view::npos
                    ? WholeNumber(text, minutes)
                    : colon > 0 && text.size() - colon == 3 && WholeNumber(text.substr(0, colon), hours) &&
                          WholeNumber(text.substr(colon + 1), rest) && rest < 60;
  if (!shaped) {
    problem = "is not a time (H:MM, such as 1:35, or minutes, such as 95)";
    return std::nullopt;
  }
  // No tape holds 100 hours; beyond that the arithmetic would not hold either.
  if ((colon != std::string_view::npos && hours >= kMostHours) || minutes >= kMostHours * 60) {
    problem = "is far longer than any tape";
    return std::nullopt;
  }
  if (colon != std::string_view::npos) minutes = hours * 60 + rest;
  if (minutes % 5 != 0) {
    problem = "is not on the five-minute grid of the tapes";
    return std::nullopt;
  }
  return minutes / 5;
}

ImportRows ReadImportRows(const core::Catalogue& cat, std::string_view csv) {
  ImportRows out;
  CsvText text = ReadCsv(csv);
  if (!text.error.empty()) {
    out.problems.push_back({text.error_line, text.error});
    return out;
  }
  if (text.rows.empty()) {
    out.problems.push_back({0, "the file holds no header and no shows"});
    return out;
  }
  const Header header = ReadHeader(text.rows.front(), out);
  if (!out.problems.empty()) return out;
  for (std::size_t i = 1; i < text.rows.size(); ++i) {
    const CsvRow& row = text.rows[i];
    if (AllEmpty(row)) continue;
    if (row.fields.size() > text.rows.front().fields.size()) {
      out.problems.push_back({row.line, "the row has " + std::to_string(row.fields.size()) + " fields, the header " +
                                            std::to_string(text.rows.front().fields.size())});
      continue;
    }
    std::string problem;
    if (std::optional<ImportRow> show = RowReader(cat, header, row).Read(problem)) {
      out.rows.push_back(*show);
    } else {
      out.problems.push_back({row.line, problem});
    }
  }
  return out;
}

}  // namespace exchange
