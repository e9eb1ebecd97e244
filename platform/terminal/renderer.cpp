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

void SetLook(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  int pair = 0;
  // A colour of -1 is the terminal's own. When both are -1, pair 0 serves; it also stands in when
  // alloc_pair fails and returns -1.
  if (look.foreground >= 0 || look.background >= 0) pair = std::max(0, alloc_pair(look.foreground, look.background));
  // The pair goes through the last argument, as an int, because alloc_pair may give numbers that
  // don't fit the short parameter.
  attr_set(attributes, 0, &pair);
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

// Draws in the look that SetLook last gave the window, so SetLook must come first. Without UTF-8,
// line characters are tried before the '?' fallback, since their Unicode values lie above 0x7F too
// and would otherwise be lost.
void PutCell(int y, int x, std::uint8_t ch, bool utf8) {
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), L'\0'};
  if (!utf8) {
    if (const cchar_t* line = LineCharacter(ch)) {
      mvadd_wch(y, x, line);
      return;
    }
    if (text[0] >= 0x7F) text[0] = L'?';
  }
  cchar_t cell;
  attr_t attributes;
  short unused_pair;
  int pair = 0;
  // A cchar_t carries its own attributes and pair, so the window's current ones are copied into
  // it.
  attr_get(&attributes, &unused_pair, &pair);
  setcchar(&cell, text, attributes, 0, &pair);
  mvadd_wch(y, x, &cell);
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
};

Renderer::Renderer() : curses_(std::make_unique<Curses>()) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("this program needs a terminal for its input and output");
  }
  // The locale must be set before nl_langinfo is asked for the character set and before ncurses
  // starts, as both depend on it.
  std::setlocale(LC_ALL, "");
  utf8_ = std::string(nl_langinfo(CODESET)) == "UTF-8";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set: the terminal type is unknown");
  // Ss and Se are extended capability names, which ncurses keeps only if this is on before newterm
  // loads the description.
  use_extended_names(TRUE);
  // Unlike initscr, which exits the program on failure, newterm returns null, so the error can be
  // thrown.
  curses_->screen = newterm(nullptr, stdout, stdin);
  if (curses_->screen == nullptr) throw std::runtime_error(std::string("unknown terminal type '") + term + "'");
  set_term(curses_->screen);
  if (Capability("cup").empty()) {
    // The destructor doesn't run when a constructor throws, so the terminal is given back here by
    // hand.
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
  // Stops ncurses from checking the input for waiting keys during a refresh and putting off the
  // rest of the drawing.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  const char* no_color = std::getenv("NO_COLOR");
  // NO_COLOR counts only when it is set to something; an empty value leaves colours on.
  bool colours = has_colors() && !(no_color != nullptr && *no_color != '\0');
  if (colours && start_color() == OK) {
    depth_ = DepthFor(COLORS, false);
    default_colours_ = use_default_colors() == OK;
  }
  // The plain mode relies on the terminal's default colours, so without them the mode is fixed to
  // the PC's; SetColourMode keeps the same rule.
  if (!default_colours_) mode_ = ColourMode::kPc;
  curses_->cursor_shape = Capability("Ss");
  curses_->cursor_shape_reset = Capability("Se");
  // Prepared now because a crash handler cannot look up capabilities. The order is attributes off,
  // normal cursor, cursor shape, and then leaving the alternate screen.
  restore_bytes_ =
      WithoutPadding(Capability("sgr0") + Capability("cnorm") + curses_->cursor_shape_reset + Capability("rmcup"));
  if (Capability("rmcup").empty()) restore_bytes_ += "\r\n";
}

Renderer::~Renderer() {
  Close();
  if (curses_->screen != nullptr) delscreen(curses_->screen);
}

void Renderer::Close() {
  if (closed_ || curses_->screen == nullptr) return;
  // After a Suspend the terminal is already given back, so only closed_ remains to be set.
  if (!suspended_) Suspend();
  closed_ = true;
}

void Renderer::Suspend() {
  if (closed_ || suspended_ || curses_->screen == nullptr) return;
  suspended_ = true;
  // The shape is reset only if PlaceCursor has sent one. Terminals without Se get shape 0 through
  // Ss, which selects the default.
  if (cursor_shape_ >= 0) {
    if (!curses_->cursor_shape_reset.empty()) {
      putp(curses_->cursor_shape_reset.c_str());
    } else {
      putp(tiparm(curses_->cursor_shape.c_str(), 0));
    }
  }
  attr_set(A_NORMAL, 0, nullptr);
  curs_set(1);
  endwin();
  // Forgetting the shape makes PlaceCursor send it again after Resume.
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
  dirty_ = true;
}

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

void Renderer::Draw(const TextScreen& screen) {
  if (closed_ || suspended_ || (!dirty_ && screen.Version() == drawn_version_)) return;
  // Makes refresh repaint the whole terminal instead of sending differences from what ncurses
  // believes is there.
  if (dirty_) clearok(curscr, TRUE);
  if (TooSmall()) {
    DrawTooSmall();
  } else {
    PaintMargin(screen.Border());
    int top = Top(), left = Left(), rows = ShownRows();
    // A new notice on row 25 of a 24-row terminal takes row 24 for a while.
    std::string row25 = screen.RowText(kRows);
    if (row25 != last_row25_) {
      last_row25_ = row25;
      notice_shown_ = rows < kRows && row25.find_first_not_of(' ') != std::string::npos;
    }
    // Rows count from 1, so 0 matches none and every row shows itself.
    int notice_row = notice_shown_ ? NoticeRow(screen) : 0;
    for (int row = 1; row <= rows; ++row) {
      int from = row == notice_row ? kRows : row;
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.At(from, column);
        SetLook(LookOf(cell.attr, depth_, mode_));
        PutCell(top + row - 1, left + column - 1, cell.ch, utf8_);
      }
    }
    PlaceCursor(screen);
  }
  refresh();
  dirty_ = false;
  drawn_version_ = screen.Version();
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
  if (LINES == rows && COLS == kColumns) return;
  SetLook(BorderLook(border, depth_, mode_));
  for (int y = 0; y < LINES; ++y) {
    bool inside_rows = y >= top && y < top + rows;
    for (int x = 0; x < COLS; ++x) {
      // Jumps over the text area, which Draw fills itself. The check below is needed because the
      // jump may land past the edge: with 80 columns x goes from 0 to 80 and nothing is drawn,
      // with 81 only column 80 is.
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
