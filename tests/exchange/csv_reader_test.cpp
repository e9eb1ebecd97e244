// The CSV reader on the shapes spreadsheets and the export write.
#include "exchange/csv_reader.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// Each row's fields, a quoted field marked with a leading '=' sign.
std::vector<Fields> Rows(const exchange::CsvText& csv) {
  std::vector<Fields> rows;
  for (const exchange::CsvRow& row : csv.rows) {
    Fields fields;
    // The mark tells a quoted field from a plain one with the same text: an empty quoted field
    // becomes "=", an empty plain one "".
    for (const exchange::CsvField& f : row.fields) fields.push_back((f.quoted ? "=" : "") + f.text);
    rows.push_back(fields);
  }
  return rows;
}

std::vector<int> Lines(const exchange::CsvText& csv) {
  std::vector<int> lines;
  for (const exchange::CsvRow& row : csv.rows) lines.push_back(row.line);
  return lines;
}

TEST(CsvReader, ReadsFieldsRowsAndTheLinesTheyStartOn) {
  struct Case {
    const char* name;
    std::string text;
    // The separator is settled by the header: a comma there wins even beside a semicolon, and
    // semicolons separate only when the header has no comma. After that the other character is
    // plain text, as in "A, B".
    std::vector<Fields> rows;
    std::vector<int> lines;
  } cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"LF, no end at the last line", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CR alone", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
      {"empty lines left out, counted", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
      {"empty fields", "a,,\r\n", {{"a", "", ""}}, {1}},
      {"blanks around unquoted fields stay", " a ,\tb\t\r\n", {{" a ", "\tb\t"}}, {1}},
      {"a line of blanks is a row", "a\r\n  \r\n", {{"a"}, {"  "}}, {1, 2}},
      {"quoted: separator, doubled quote, blanks kept", "\"a, \"\"b\"\" \",c\r\n", {{"=a, \"b\" ", "c"}}, {1}},
      {"blanks outside the quotes go", "  \"a\"  ,b\r\n", {{"=a", "b"}}, {1}},
      {"a line break inside quotes", "\"a\r\nb\",c\r\nd\r\n", {{"=a\nb", "c"}, {"d"}}, {1, 3}},
      {"a quote inside an unquoted field stays", "He said \"hi\",b\n", {{"He said \"hi\"", "b"}}, {1}},
      {"byte order mark", "\xEF\xBB\xBFTitle,Tape\r\n", {{"Title", "Tape"}}, {1}},
      {"semicolons when the header has no comma",
       "Title;Tape\r\nA, B;3\r\n",
       {{"Title", "Tape"}, {"A, B", "3"}},
       {1, 2}},
      {"commas win when the header has both", "Title,Note;x\r\n", {{"Title", "Note;x"}}, {1}},
      {"an empty quoted field is a row", "\"\"\r\n", {{"="}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exchange::CsvText csv = exchange::ReadCsv(c.text);
    // Checked before the rows, so a refused text shows its reason and not just a mismatch.
    EXPECT_EQ(csv.error, "");
    EXPECT_EQ(Rows(csv), c.rows);
    EXPECT_EQ(Lines(csv), c.lines);
  }
}

TEST(CsvReader, NamesTheLineOfTextItCannotRead) {
  struct Case {
    std::string text;
    int line;
    // Control characters appear as a caret and a letter or sign, so ESC is ^[ and DEL is ^?. A
    // character of several bytes is shown whole, while a stray byte or an invisible direction mark
    // becomes a plain question mark.
    std::string error;
  } cases[] = {
      {"a\r\n\"b,c\r\nd\r\n", 2, "a quoted field opened on this line is never closed"},
      {"a\r\nb\r\n\"c\"d,e\r\n", 3, "after a quoted field comes the next field's ',' or the end of the line, not 'd'"},
      {"a;b\r\n\"c\"x\r\n", 2, "after a quoted field comes the next field's ';' or the end of the line, not 'x'"},
      // The character after the quotes comes back whole, and only in caret form.
      {"\"c\"\x1B[2J\r\n", 1, "after a quoted field comes the next field's ',' or the end of the line, not '^['"},
      {"\"c\"\x7F\r\n", 1, "after a quoted field comes the next field's ',' or the end of the line, not '^?'"},
      {"\"c\"\x80\r\n", 1, "after a quoted field comes the next field's ',' or the end of the line, not '?'"},
      {"\"c\"\xC3\xA9t\xC3\xA9\r\n", 1,
       "after a quoted field comes the next field's ',' or the end of the line, not '\xC3\xA9'"},
      {"\"c\"\xE2\x80\xAEx\r\n", 1, "after a quoted field comes the next field's ',' or the end of the line, not '?'"},
  };
  for (const Case& c : cases) {
    exchange::CsvText csv = exchange::ReadCsv(c.text);
    EXPECT_EQ(csv.error, c.error) << c.text;
    EXPECT_EQ(csv.error_line, c.line) << c.text;
  }
}

}  // namespace
