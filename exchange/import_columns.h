// The columns of a list of shows: which field of a row feeds which field of a
// show, by the names people's files give them ("Name", "Running Time",
// "Tape No") or by a choice of the user's own (--column length="Film Minutes").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

enum class Field { kTitle, kCategory, kTape, kStart, kEnd, kLength, kKeeper };
constexpr std::size_t kFields = 7;

// The field's name in reports and in --column: "Title", "Length", ...
const char* FieldName(Field field);
// The field a --column names, in any case ("length"), or none.
std::optional<Field> FieldNamed(std::string_view name);

// One --column FIELD=HEADER.
struct ColumnChoice {
  Field field;
  std::string header;
};

struct Columns {
  std::array<int, kFields> at;              // the field of a row for each field; -1 where none
  std::array<std::string, kFields> header;  // the header that feeds it
  std::vector<std::string> unused;          // headers the import reads nothing from
  std::vector<std::string> problems;        // two columns for one field, a chosen one missing
  Columns() { at.fill(-1); }
  bool Has(Field field) const { return at[static_cast<std::size_t>(field)] >= 0; }
};

// The header's names against the names each field answers to (in any case,
// with blanks or underscores between the words) and the user's choices, which
// come first.
Columns ReadColumns(const std::vector<std::string>& names, const std::vector<ColumnChoice>& chosen);

}  // namespace exchange
