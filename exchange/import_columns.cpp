// The names each field answers to, and the header read against them.
#include "exchange/import_columns.h"

#include <algorithm>

#include "exchange/title_text.h"
#include "platform/model/terminal_text.h"

namespace exchange {
namespace {

struct Names {
  Field field;
  const char* name;                     // as reports and --column give it
  std::vector<const char*> answers_to;  // in the form of Key below
};

// The export's names first, then those of collection managers and spreadsheets.
// An "Original Title" is not the title a person catalogues a tape by.
const std::array<Names, kFields> kNames = {{
    {Field::kTitle, "Title", {"title", "name"}},
    {Field::kCategory, "Category", {"category"}},
    {Field::kTape, "Tape", {"tape", "tape number", "tape no", "cassette", "volume"}},
    {Field::kStart, "Start", {"start", "starting position", "position"}},
    {Field::kEnd, "End", {"end"}},
    {Field::kLength,
     "Length",
     {"length", "running time", "runtime", "run time", "play length", "playing time", "duration", "time"}},
    {Field::kKeeper, "Keeper", {"keeper"}},
}};
// The export's counter readings, which follow from the catalogue's own calibration.
constexpr std::array<const char*, 2> kPassedOver = {"start counter", "end counter"};

// A header name as compared: small letters, one blank between words (for
// blanks, tabs, underscores or hyphens), no full stop at the end ("Tape_No."
// is "tape no").
std::string Key(std::string_view name) {
  std::string key;
  for (char c : AsciiLower(name)) {
    if (c == '_' || c == '-' || c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
    key += c;
  }
  while (!key.empty() && (key.back() == ' ' || key.back() == '.')) key.pop_back();
  return key;
}

std::string Lower(Field field) { return AsciiLower(FieldName(field)); }

// A key with its words run together, as "RunningTime" or "TapeNo" write them.
std::string Joined(std::string key) {
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  return key;
}

bool AnswersTo(const char* name, const std::string& key) { return Joined(name) == Joined(key); }

}  // namespace

const char* FieldName(Field field) { return kNames[static_cast<std::size_t>(field)].name; }

std::optional<Field> FieldNamed(std::string_view name) {
  for (const Names& names : kNames) {
    if (Key(name) == AsciiLower(names.name)) return names.field;
  }
  return std::nullopt;
}

Columns ReadColumns(const std::vector<std::string>& names, const std::vector<ColumnChoice>& chosen) {
  Columns columns;
  std::vector<bool> taken(names.size(), false);
  auto feed = [&](Field field, std::size_t i) {
    const auto f = static_cast<std::size_t>(field);
    columns.at[f] = static_cast<int>(i);
    columns.header[f] = names[i];
    taken[i] = true;
  };
  std::array<bool, kFields> by_choice{};
  for (const ColumnChoice& choice : chosen) {
    const std::string wanted = "--column " + Lower(choice.field) + "=" + platform::QuotedText(choice.header);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (Key(names[i]) == Key(choice.header)) found.push_back(i);
    }
    if (found.empty()) {
      columns.problems.push_back("the header has no column " + platform::QuotedText(choice.header) + " (" + wanted +
                                 ")");
    } else if (found.size() > 1) {
      columns.problems.push_back("the header names " + platform::QuotedText(choice.header) + " twice (" + wanted + ")");
    } else if (taken[found[0]]) {
      columns.problems.push_back("the column " + platform::QuotedText(names[found[0]]) + " is chosen for two fields (" +
                                 wanted + ")");
    } else {
      feed(choice.field, found[0]);
    }
    by_choice[static_cast<std::size_t>(choice.field)] = true;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (taken[i]) continue;
    const std::string key = Key(names[i]);
    auto answers = std::find_if(kNames.begin(), kNames.end(), [&](const Names& n) {
      return std::any_of(n.answers_to.begin(), n.answers_to.end(), [&](const char* a) { return AnswersTo(a, key); });
    });
    if (answers == kNames.end() || by_choice[static_cast<std::size_t>(answers->field)]) {
      bool passed =
          std::any_of(kPassedOver.begin(), kPassedOver.end(), [&](const char* a) { return AnswersTo(a, key); });
      if (!passed) columns.unused.push_back(names[i]);
      continue;
    }
    const auto f = static_cast<std::size_t>(answers->field);
    if (columns.at[f] >= 0 && Key(columns.header[f]) == key) {
      columns.problems.push_back("the column " + platform::QuotedText(names[i]) + " is named twice");
      continue;
    }
    if (columns.at[f] >= 0) {
      columns.problems.push_back("the columns " + platform::QuotedText(columns.header[f]) + " and " +
                                 platform::QuotedText(names[i]) + " both give the " + Lower(answers->field) +
                                 "; choose one with --column " + Lower(answers->field) + "=" +
                                 platform::QuotedText(names[i]) + " (or the other)");
      continue;
    }
    feed(answers->field, i);
  }
  return columns;
}

}  // namespace exchange
