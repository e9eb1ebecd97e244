// Draws the text screen model with ncursesw: code page 437 as Unicode, the PC
// colours as the terminal's, the underline cursor, the margin in the border
// colour. ncurses only draws; the key source reads the input bytes itself.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/renderer.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "platform/model/cp437.h"
#include "platform/model/keys.h"

namespace platform::terminal {
namespace {

// DECSCUSR 3: a blinking underline, the PC's cursor.
constexpr int kUnderlineCursor = 3;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; both become "", so callers need only test for empty.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// Padding such as "$<5>" is for tputs; bytes written straight out leave it out.
std::string WithoutPadding(std::string text) {
  for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
    std::size_t end = text.find('>', at);
    // An unclosed "$<" stays in the text; without this break the loop would find it again for
    // ever.
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

attr_t AttributesOf(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

int PairOf(const CellLook& look) {
  if (look.foreground < 0 && look.background < 0) return 0;
  return std::max(0, alloc_pair(look.foreground, look.background));
}

void SetLook(const CellLook& look) {
  int pair = PairOf(look);
  attr_set(AttributesOf(look), 0, &pair);
}

// The arms of code page 437's line characters B3 to DA (up, down, left, right),
// for terminals without Unicode, which still have lines and corners.
const cchar_t* LineCharacter(std::uint8_t ch) {
  static const char* const kArms[] = {"UD",  "UDL", "UDL", "UDL", "DL",  "DL",  "UDL",  "UD",   "DL",   "UL",
                                      "UL",  "UL",  "DL",  "UR",  "ULR", "DLR", "UDR",  "LR",   "UDLR", "UDR",
                                      "UDR", "UR",  "DR",  "ULR", "DLR", "UDR", "LR",   "UDLR", "ULR",  "ULR",
                                      "DLR", "DLR", "UR",  "UR",  "DR",  "DR",  "UDLR", "UDLR", "UL",   "DR"};
  if (ch >= 0xB0 && ch <= 0xB2) return WACS_CKBOARD;
  if (ch >= 0xDB && ch <= 0xDF) return WACS_BLOCK;
  if (ch < 0xB3 || ch > 0xDA) return nullptr;
  std::string arms = kArms[ch - 0xB3];
  if (arms == "UD") return WACS_VLINE;
  if (arms == "LR") return WACS_HLINE;
  if (arms == "DR") return WACS_ULCORNER;
  if (arms == "DL") return WACS_URCORNER;
  if (arms == "UR") return WACS_LLCORNER;
  if (arms == "UL") return WACS_LRCORNER;
  if (arms == "UDR") return WACS_LTEE;
  if (arms == "UDL") return WACS_RTEE;
  if (arms == "DLR") return WACS_TTEE;
  if (arms == "ULR") return WACS_BTEE;
  return WACS_PLUS;
}

// The Unicode character a code page 437 byte is drawn as; a terminal without
// Unicode shows those beyond ASCII as '?'.
wchar_t CharacterOf(std::uint8_t ch, bool utf8) {
  auto character = static_cast<wchar_t>(Cp437ToUnicode(ch));
  return !utf8 && character >= 0x7F ? L'?' : character;
}

}  // namespace

std::optional<int> TerminalColourCount(const char* term) {
  if (term == nullptr || *term == '\0') return std::nullopt;
  TERMINAL* before = cur_term;
  int error = 0;
  // Passing &error makes setupterm return on failure; with a null pointer it would print a message
  // and exit the program. It also replaces cur_term, which is why the previous terminal is put
  // back on both paths.
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    set_curterm(before);
    return std::nullopt;
  }
  int colours = tigetnum("colors");
  // set_curterm returns the terminal it replaces, here the one just loaded, so exactly that one is
  // freed and a running screen keeps its own.
  del_curterm(set_curterm(before));
  // tigetnum gives -1 for an absent number and -2 for a name that is no number; callers see -1 for
  // both.
  return colours < 0 ? -1 : colours;
}

struct Renderer::Curses {
  SCREEN* screen = nullptr;
  std::string cursor_shape;        // Ss: DECSCUSR, when the terminal has it
  std::string cursor_shape_reset;  // Se
  // Each code page 437 byte as drawn; L'\0' for those of the line set of a
  // terminal without Unicode, drawn one by one from that set.
  std::array<wchar_t, 256> characters{};
  // A blank in each attribute's look, made when the attribute is first drawn,
  // so that its colour pair is looked up once and not at every cell.
  std::array<cchar_t, 256> blanks{};
  std::array<CellLook, 256> looks{};
  std::array<int, 256> pairs{};
  std::array<bool, 256> known{};

  const cchar_t& Blank(std::uint8_t attr, ColourDepth depth, ColourMode mode) {
    if (known[attr]) return blanks[attr];
    CellLook look = LookOf(attr, depth, mode);
    int pair = PairOf(look);
    // With every pair in use ncurses gives an old pair a new look: the
    // attributes of another look that had it must look theirs up again.
    for (std::size_t other = 0; other < known.size(); ++other) {
      if (known[other] && pair != 0 && pairs[other] == pair && !(looks[other] == look)) known[other] = false;
    }
    wchar_t blank[2] = {L' ', L'\0'};
    setcchar(&blanks[attr], blank, AttributesOf(look), 0, &pair);
    looks[attr] = look;
    pairs[attr] = pair;
    known[attr] = true;
    return blanks[attr];
  }
};

Renderer::Renderer() : curses_(std::make_unique<Curses>()) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("this program needs a terminal for its input and output");
  }
  std::setlocale(LC_ALL, "");
  utf8_ = std::string(nl_langinfo(CODESET)) == "UTF-8";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set: the terminal type is unknown");
  use_extended_names(TRUE);
  curses_->screen = newterm(nullptr, stdout, stdin);
  if (curses_->screen == nullptr) throw std::runtime_error(std::string("unknown terminal type '") + term + "'");
  set_term(curses_->screen);
  if (Capability("cup").empty()) {
    endwin();
    delscreen(curses_->screen);
    curses_->screen = nullptr;
    throw std::runtime_error(std::string("the terminal type '") + term + "' cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  const char* no_color = std::getenv("NO_COLOR");
  bool colours = has_colors() && !(no_color != nullptr && *no_color != '\0');
  if (colours && start_color() == OK) {
    depth_ = DepthFor(COLORS, false);
    default_colours_ = use_default_colors() == OK;
  }
  if (!default_colours_) mode_ = ColourMode::kPc;
  for (int ch = 0; ch < 256; ++ch) {
    auto byte = static_cast<std::uint8_t>(ch);
    bool from_line_set = !utf8_ && LineCharacter(byte) != nullptr;
    curses_->characters[byte] = from_line_set ? L'\0' : CharacterOf(byte, utf8_);
  }
  curses_->cursor_shape = Capability("Ss");
  curses_->cursor_shape_reset = Capability("Se");
  restore_bytes_ =
      WithoutPadding(Capability("sgr0") + Capability("cnorm") + curses_->cursor_shape_reset + Capability("rmcup"));
  if (Capability("rmcup").empty()) restore_bytes_ += "\r\n";
}

Renderer::~Renderer() {
  Close();
  if (curses_->screen != nullptr) delscreen(curses_->screen);
}

void Renderer::Close(bool leave_own_screen) {
  if (closed_ || curses_->screen == nullptr) return;
  closing_ = true;
  if (!suspended_) Suspend(leave_own_screen);
  closed_ = true;
}

void Renderer::Suspend(bool leave_own_screen) {
  if (closed_ || suspended_ || curses_->screen == nullptr) return;
  suspended_ = true;
  if (cursor_shape_ >= 0) {
    if (!curses_->cursor_shape_reset.empty()) {
      putp(curses_->cursor_shape_reset.c_str());
    } else {
      putp(tiparm(curses_->cursor_shape.c_str(), 0));
    }
  }
  attr_set(A_NORMAL, 0, nullptr);
  curs_set(1);
  // Without an alternate screen there is only the one, which the next
  // program draws over in any case.
  if (leave_own_screen || !HasOwnScreen()) {
    endwin();
  } else {
    // endwin would leave the alternate screen: the terminal gets its shell
    // modes back and stays where it is.
    if (closing_) {
      // What comes next goes on the row below the last one that shows
      // anything, so that nothing shown scrolls away.
      move(std::min(Top() + last_text_row_, LINES - 1), 0);
      refresh();
    } else {
      // The next program starts at the top of a clear screen. Written past
      // ncurses' own buffer, so that it cannot come out after that program.
      std::string clear = WithoutPadding(Capability("clear"));
      ssize_t written = ::write(STDOUT_FILENO, clear.data(), clear.size());
      (void)written;
    }
    std::fflush(stdout);
    reset_shell_mode();
  }
  cursor_shape_ = -1;
}

void Renderer::Resume() {
  if (closed_ || !suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  // The window may have changed size while the program was stopped. Resize also sets dirty_, so
  // the next Draw repaints whatever others left on the screen.
  Resize();
}

void Renderer::SetColourMode(ColourMode mode) {
  mode_ = default_colours_ ? mode : ColourMode::kPc;
  curses_->known.fill(false);
  dirty_ = true;
}

bool Renderer::HasOwnScreen() const { return !Capability("rmcup").empty(); }

bool Renderer::TooSmall() const { return LINES < kScrollRows || COLS < kColumns; }

int Renderer::ShownRows() const { return LINES >= kRows ? kRows : kScrollRows; }
int Renderer::Top() const { return (LINES - ShownRows()) / 2; }
int Renderer::Left() const { return (COLS - kColumns) / 2; }

// The lowest blank row, so that the notice hides nothing the program shows
// (the prompt on row 24 that waits for the key, say); row 24 when none is.
int Renderer::NoticeRow(const TextScreen& screen) {
  for (int row = kScrollRows; row >= 1; --row) {
    if (screen.RowText(row).find_first_not_of(' ') == std::string::npos) return row;
  }
  return kScrollRows;
}

// last_row25_ stays as it is, so the next Draw doesn't take the same text for a new notice and
// show it again.
void Renderer::KeyRead() {
  if (!notice_shown_) return;
  notice_shown_ = false;
  dirty_ = true;
}

void Renderer::Resize() {
  winsize size{};
  // When the size is unknown or zero, ncurses keeps the old one, but the screen is still painted
  // anew.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  dirty_ = true;
}

// ncurses is handed only the cells that changed since the last draw: what it
// holds of the rest is still right. A draw that paints anew (after a resize,
// another colour mode, the terminal given back and taken again, the request
// to enlarge it) hands over every cell.
void Renderer::Draw(const TextScreen& screen) {
  if (closed_ || suspended_ || (!dirty_ && screen.Version() == drawn_version_)) return;
  if (dirty_) clearok(curscr, TRUE);
  if (TooSmall()) {
    DrawTooSmall();
    handed_ = false;
  } else {
    bool anew = dirty_ || !handed_;
    if (anew || screen.Border() != margin_border_) PaintMargin(screen.Border());
    int rows = ShownRows();
    // A new notice on row 25 of a 24-row terminal takes row 24 for a while.
    std::string row25 = screen.RowText(kRows);
    if (row25 != last_row25_) {
      last_row25_ = row25;
      notice_shown_ = rows < kRows && row25.find_first_not_of(' ') != std::string::npos;
    }
    ShownCells shown = ShownCellsOf(screen, notice_shown_ ? NoticeRow(screen) : 0);
    HandCells(shown, anew ? AllCells(rows) : ChangedCells(shown_, shown, rows));
    shown_ = shown;
    handed_ = true;
    PlaceCursor(screen);
  }
  refresh();
  dirty_ = false;
  drawn_version_ = screen.Version();
  last_text_row_ = 0;
  for (int row = kRows; row >= 1 && last_text_row_ == 0; --row) {
    if (screen.RowText(row).find_first_not_of(' ') != std::string::npos) last_text_row_ = row;
  }
}

// A run at a time, each cell its attribute's blank with its character put in
// (the first of cchar_t's characters, which ncursesw's header lays open); a
// line character of a terminal without Unicode on its own, from the line set.
void Renderer::HandCells(const ShownCells& cells, const std::vector<CellRun>& runs) {
  attr_set(A_NORMAL, 0, nullptr);  // ncurses adds the window's attributes to each cell
  Curses& curses = *curses_;
  const int top = Top(), left = Left();
  cchar_t line[kColumns];
  for (const CellRun& run : runs) {
    const int y = top + run.row - 1;
    const Cell* row = cells.data() + (run.row - 1) * kColumns;
    int from = run.column - 1;  // the cells in `line` start at column index `from`
    cchar_t* next = line;
    for (int column = from, end = from + run.count; column < end; ++column) {
      const Cell cell = row[column];
      const wchar_t character = curses.characters[cell.ch];
      if (character == L'\0') {
        if (next != line) mvadd_wchnstr(y, left + from, line, static_cast<int>(next - line));
        SetLook(LookOf(cell.attr, depth_, mode_));
        mvadd_wch(y, left + column, LineCharacter(cell.ch));
        attr_set(A_NORMAL, 0, nullptr);
        from = column + 1;
        next = line;
        continue;
      }
      *next = curses.known[cell.attr] ? curses.blanks[cell.attr] : curses.Blank(cell.attr, depth_, mode_);
      next->chars[0] = character;
      ++next;
    }
    if (next != line) mvadd_wchnstr(y, left + from, line, static_cast<int>(next - line));
  }
}

void Renderer::DrawTooSmall() {
  attr_set(A_NORMAL, 0, nullptr);
  erase();
  std::string request =
      "Please enlarge the terminal to 80 x 24 (it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
  // Limited to COLS characters, so that the text is cut off on a narrow terminal.
  mvaddnstr(0, 0, request.c_str(), COLS);
  curs_set(0);
}

void Renderer::PaintMargin(int border) {
  int top = Top(), left = Left(), rows = ShownRows();
  margin_border_ = border;
  if (LINES == rows && COLS == kColumns) return;
  SetLook(BorderLook(border, depth_, mode_));
  for (int y = 0; y < LINES; ++y) {
    bool inside_rows = y >= top && y < top + rows;
    for (int x = 0; x < COLS; ++x) {
      if (inside_rows && x == left) x += kColumns;
      if (x < COLS) mvaddch(y, x, ' ');
    }
  }
}

void Renderer::PlaceCursor(const TextScreen& screen) {
  if (!screen.CursorVisible()) {
    curs_set(0);
    return;
  }
  // Model positions start at 1 and curses positions at 0. A cursor on row 25 of a 24-row terminal
  // is held on row 24.
  move(Top() + std::min(screen.CursorRow(), ShownRows()) - 1, Left() + std::min(screen.CursorColumn(), kColumns) - 1);
  // The shape is sent once and remembered, not repeated with each drawing.
  if (!curses_->cursor_shape.empty() && cursor_shape_ != kUnderlineCursor) {
    putp(tiparm(curses_->cursor_shape.c_str(), kUnderlineCursor));
    cursor_shape_ = kUnderlineCursor;
  }
  curs_set(1);
}

void Renderer::Bell() {
  if (!closed_ && !suspended_) beep();
}

void Renderer::Flash() {
  if (!closed_ && !suspended_) flash();
}

// Pairs each sequence in the terminal's description with the key string the programs expect. Keys
// the description lacks are left out, so no empty sequence reaches the decoder.
std::vector<KeyDecoder::TerminalKey> Renderer::TerminalKeys() const {
  std::vector<KeyDecoder::TerminalKey> out;
  auto add = [&out](const char* name, std::string key) {
    std::string sequence = Capability(name);
    if (!sequence.empty()) out.emplace_back(sequence, std::move(key));
  };
  add("kbs", keys::Char(keys::kBackspace));
  static const char* const kFunctionKeys[] = {"kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10"};
  for (int n = 1; n <= 10; ++n) add(kFunctionKeys[n - 1], keys::FunctionKey(n));
  add("khome", keys::Extended(keys::kScanHome));
  add("kend", keys::Extended(keys::kScanEnd));
  add("kcuu1", keys::Extended(keys::kScanUp));
  add("kcud1", keys::Extended(keys::kScanDown));
  add("kcub1", keys::Extended(keys::kScanLeft));
  add("kcuf1", keys::Extended(keys::kScanRight));
  add("kich1", keys::Extended(keys::kScanIns));
  add("kdch1", keys::Extended(keys::kScanDel));
  add("kpp", keys::Extended(keys::kScanPgUp));
  add("knp", keys::Extended(keys::kScanPgDn));
  return out;
}

}  // namespace platform::terminal
