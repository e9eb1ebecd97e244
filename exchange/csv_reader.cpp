// The CSV reader: one pass over the text, a field at a time.
#include "exchange/csv_reader.h"

#include "platform/model/terminal_text.h"

namespace exchange {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The separator: a comma, unless the first line holds none outside quotes but a semicolon.
char Separator(std::string_view text) {
  bool quoted = false, semicolon = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',') return ',';
    if (c == ';') semicolon = true;
    if (c == '\n' || c == '\r') break;
  }
  return semicolon ? ';' : ',';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text), separator_(Separator(text)) {}

  CsvText Read() {
    while (at_ < text_.size() && result_.error.empty()) ReadRow();
    return std::move(result_);
  }

 private:
  bool AtLineEnd() const { return at_ >= text_.size() || text_[at_] == '\n' || text_[at_] == '\r'; }

  // Passes over one line end (CR LF, LF or CR), counting the line.
  void PassLineEnd() {
    if (at_ < text_.size() && text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
    }
    ++line_;
  }

  void ReadRow() {
    CsvRow row;
    row.line = line_;
    for (;;) {
      CsvField field;
      if (!ReadField(field)) return;
      row.fields.push_back(std::move(field));
      if (at_ < text_.size() && text_[at_] == separator_) {
        ++at_;
        continue;
      }
      break;
    }
    PassLineEnd();
    bool empty = row.fields.size() == 1 && !row.fields[0].quoted && row.fields[0].text.empty();
    if (!empty) result_.rows.push_back(std::move(row));
  }

  bool ReadField(CsvField& field) {
    std::size_t start = at_;
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    if (at_ < text_.size() && text_[at_] == '"') return ReadQuoted(field);
    at_ = start;
    while (!AtLineEnd() && text_[at_] != separator_) ++at_;
    field.text = std::string(text_.substr(start, at_ - start));
    return true;
  }

  bool ReadQuoted(CsvField& field) {
    const int opened = line_;
    field.quoted = true;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) return Fail(opened, "a quoted field opened on this line is never closed");
      char c = text_[at_];
      if (c == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
          field.text += '"';
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      if (c == '\r' || c == '\n') {
        // A line break inside the quotes belongs to the field, as LF.
        PassLineEnd();
        field.text += '\n';
        continue;
      }
      field.text += c;
      ++at_;
    }
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    if (!AtLineEnd() && text_[at_] != separator_) {
      return Fail(line_, std::string("after a quoted field comes the next field's '") + separator_ +
                             "' or the end of the line, not '" + platform::TerminalText(CharacterAt(at_)) + "'");
    }
    return true;
  }

  // The bytes of the UTF-8 character at this place: its first and the bytes
  // that continue it.
  std::string_view CharacterAt(std::size_t at) const {
    std::size_t end = at + 1;
    while (end < text_.size() && end < at + 4 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;
    return text_.substr(at, end - at);
  }

  bool Fail(int line, std::string message) {
    result_.error = std::move(message);
    result_.error_line = line;
    return false;
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  int line_ = 1;
  CsvText result_;
};

}  // namespace

CsvText ReadCsv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return Reader(text).Read();
}

}  // namespace exchange
