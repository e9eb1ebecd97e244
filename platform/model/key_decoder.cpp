// The key decoder: control bytes, UTF-8 characters and the escape sequences of
// the usual terminals (xterm, VT220, the Linux console, rxvt, tmux) as PC keys.
#include "platform/model/key_decoder.h"

#include "platform/model/cp437.h"
#include "platform/model/keys.h"

namespace platform {
namespace {

// Bytes read from the terminal join a pending buffer together with their arrival times, and Decode
// takes matches off its front until it is empty or starts with something unfinished. MatchStart
// chooses the matcher: the terminal's own sequences first, then escape sequences, UTF-8 or single
// bytes. The matchers are const and only report a kind and a length; Decode removes the bytes,
// queues the keys and keeps the state that outlasts a match. Time enters only through Feed and
// Tick, so a lone Escape comes out only if one of them is called once Deadline is reached.
constexpr unsigned char kEsc = 0x1B;
// Longer sequences are no keys; they are dropped to their end.
constexpr std::size_t kMaxSequence = 32;

bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Shared by the CSI and SS3 matchers. Modifier parameters are not passed in, so an arrow with Ctrl
// held gives the plain arrow. P to S are F1 to F4: 'R' - 'P' + 1 is 3.
std::optional<std::string> ArrowOrHome(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return keys::Extended(keys::kScanUp);
    case 'B':
    case 'b':
      return keys::Extended(keys::kScanDown);
    case 'C':
    case 'c':
      return keys::Extended(keys::kScanRight);
    case 'D':
    case 'd':
      return keys::Extended(keys::kScanLeft);
    case 'H':
      return keys::Extended(keys::kScanHome);
    case 'F':
      return keys::Extended(keys::kScanEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return keys::FunctionKey(final_byte - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// CSI n ~ (and rxvt's ^ $ @ with a modifier held): editing and function keys.
// 23 and 24 are F11 and F12; 25 to 34, with gaps, the F13 to F20 that rxvt, the
// Linux console and the VT220 send for Shift+F3 to Shift+F10 (their Shift+F1
// and Shift+F2 are F11 and F12 themselves).
std::optional<std::string> NumberedKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::Extended(keys::kScanHome);
    case 2:
      return keys::Extended(keys::kScanIns);
    case 3:
      return keys::Extended(keys::kScanDel);
    case 4:
    case 8:
      return keys::Extended(keys::kScanEnd);
    case 5:
      return keys::Extended(keys::kScanPgUp);
    case 6:
      return keys::Extended(keys::kScanPgDn);
    default:
      break;
  }
  if (n >= 11 && n <= 15) return keys::FunctionKey(n - 10);
  if (n >= 17 && n <= 21) return keys::FunctionKey(n - 11);
  if (n == 23) return keys::Extended(keys::kScanF11);
  if (n == 24) return keys::Extended(keys::kScanF12);
  if (n == 25 || n == 26) return keys::ShiftedFunctionKey(n - 22);
  if (n == 28 || n == 29) return keys::ShiftedFunctionKey(n - 23);
  if (n >= 31 && n <= 34) return keys::ShiftedFunctionKey(n - 24);
  return std::nullopt;
}

// The keypad in application mode: SS3 p..y are the digits, and so on.
std::optional<std::string> KeypadKey(unsigned char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return keys::Char(static_cast<char>('0' + (final_byte - 'p')));
  switch (final_byte) {
    case 'M':
      return keys::Char(keys::kReturn);
    case 'j':
      return keys::Char('*');
    case 'k':
      return keys::Char('+');
    case 'l':
      return keys::Char(',');
    case 'm':
      return keys::Char('-');
    case 'n':
      return keys::Char('.');
    case 'o':
      return keys::Char('/');
    case 'X':
      return keys::Char('=');
    default:
      return std::nullopt;
  }
}

// An empty text passes too, as in ESC [ A, which has no parameters.
bool PlainParameters(std::string_view params) {
  return params.find_first_not_of("0123456789;:") == std::string_view::npos;
}

// Stops at the first separator, so "3;5" gives 3 and the modifier is ignored. No digits give 0,
// which NumberedKey takes for no key.
int LeadingNumber(std::string_view params) {
  int n = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Keeps a long run of digits from overflowing the int; every number this large is no key
    // anyway.
    if (n > 1000) break;
  }
  return n;
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<TerminalKey> terminal_keys) {
  // Only escape sequences: single bytes have one meaning on every terminal.
  for (auto& key : terminal_keys) {
    if (key.first.size() >= 2 && static_cast<unsigned char>(key.first[0]) == kEsc && !key.second.empty()) {
      terminal_keys_.push_back(std::move(key));
    }
  }
}

void KeyDecoder::Feed(std::string_view bytes, TimePoint now) {
  // Has to run before the new bytes are appended, because the matchers look at the whole buffer:
  // with an Escape at 0 ms and a '1' at 1500 ms, the Escape must be gone before the '1' arrives,
  // or the two would match as F1.
  Tick(now);
  pending_.append(bytes);
  // One time per byte, so that arrival_ and pending_ stay equally long and share their indexes.
  arrival_.insert(arrival_.end(), bytes.size(), now);
  Decode(now);
}

void KeyDecoder::Tick(TimePoint now) { Decode(now); }

std::optional<std::string> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::Deadline() const {
  if (arrival_.empty()) return std::nullopt;
  // Decode settles at exactly this age as well, so a Tick at the returned moment is late enough.
  return arrival_.front() + kEscapeWait;
}

// The length must not exceed what is pending: the string would clamp it, the vector's iterators
// would not.
void KeyDecoder::Drop(std::size_t length) {
  pending_.erase(0, length);
  arrival_.erase(arrival_.begin(), arrival_.begin() + static_cast<std::ptrdiff_t>(length));
}

// Ends because each match other than kNeedMore takes at least one byte, and with settle no matcher
// returns kNeedMore.
void KeyDecoder::Decode(TimePoint now) {
  while (!pending_.empty()) {
    auto first = static_cast<unsigned char>(pending_[0]);
    if (skipping_sequence_) {
      // The rest of an over-long sequence goes up to and including its final byte. A control byte
      // or one from 7Fh up breaks it off and is decoded normally.
      if (first >= 0x20 && first <= 0x7E) {
        Drop(1);
        if (IsFinal(first)) skipping_sequence_ = false;
        continue;
      }
      skipping_sequence_ = false;
    }
    // CR LF, as some terminals send for Enter, is one RETURN, also when the
    // two bytes come in separate reads.
    if (return_at_) {
      bool line_feed = first == '\n' && arrival_.front() - *return_at_ <= kEscapeWait;
      // Cleared whatever the byte is, so only one line feed is swallowed: CR LF LF gives two
      // RETURNs.
      return_at_.reset();
      if (line_feed) {
        Drop(1);
        continue;
      }
    }
    // The age of the front byte counts, so later bytes of a sequence do not prolong the wait.
    bool settle = now - arrival_.front() >= kEscapeWait;
    Match m = MatchStart(settle);
    if (m.kind == Match::kNeedMore) return;
    if (m.kind == Match::kKey) keys_.push_back(std::move(m.key));
    // Must come before Drop, which removes the arrival time read here.
    if (first == '\r' && m.kind == Match::kKey) return_at_ = arrival_.front();
    Drop(m.length);
    if (m.skip_rest) skipping_sequence_ = true;
  }
}

KeyDecoder::Match KeyDecoder::MatchStart(bool settle) const {
  if (auto m = MatchTerminalKey(settle)) return *m;
  auto c = static_cast<unsigned char>(pending_[0]);
  if (c == kEsc) return MatchEscape(settle);
  if (c >= 0x80) return MatchUtf8(settle);
  switch (c) {
    case 13:
    case 10:
      return {Match::kKey, 1, keys::Char(keys::kReturn)};
    case 8:
    case 127:
      return {Match::kKey, 1, keys::Char(keys::kBackspace)};
    case 0:
      return {Match::kDrop, 1, {}};  // no PC key is a lone code 0
    default:
      // Other control bytes pass through unchanged: byte 5 comes out as kCtrlE.
      return {Match::kKey, 1, keys::Char(static_cast<char>(c))};
  }
}

// The longest complete match wins, but while a longer entry could still follow it waits. If the
// table holds both ESC [ 1 and ESC [ 1 ~, a pending ESC [ 1 gives its key only once settled.
std::optional<KeyDecoder::Match> KeyDecoder::MatchTerminalKey(bool settle) const {
  const TerminalKey* best = nullptr;
  bool longer_possible = false;
  for (const auto& key : terminal_keys_) {
    const std::string& seq = key.first;
    if (pending_.compare(0, seq.size(), seq) == 0 && pending_.size() >= seq.size()) {
      if (!best || seq.size() > best->first.size()) best = &key;
    } else if (seq.size() > pending_.size() && seq.compare(0, pending_.size(), pending_) == 0) {
      longer_possible = true;
    }
  }
  if (longer_possible && !settle) return Match{Match::kNeedMore, 0, {}};
  if (best) return Match{Match::kKey, best->first.size(), best->second};
  return std::nullopt;
}

KeyDecoder::Match KeyDecoder::MatchEscape(bool settle) const {
  if (pending_.size() == 1) {
    if (settle) return {Match::kKey, 1, keys::Char(keys::kEscape)};
    return {Match::kNeedMore, 0, {}};
  }
  auto second = static_cast<unsigned char>(pending_[1]);
  if (second >= '0' && second <= '9') return {Match::kKey, 2, keys::FunctionKey(second == '0' ? 10 : second - '0')};
  if (second == '[') return MatchCsi(settle);
  if (second == 'O') return MatchSs3(settle);
  // Escape, then a key of its own (another Escape, a letter, RETURN).
  return {Match::kKey, 1, keys::Char(keys::kEscape)};
}

// Looks for the final byte from index 2 on. ESC [ 3 ; 5 ~ ends at index 5, its parameters are
// "3;5", and the match is Del with a length of 6.
KeyDecoder::Match KeyDecoder::MatchCsi(bool settle) const {
  const std::size_t size = pending_.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(pending_[i]); };
  if (size > 2 && at(2) == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (size == 3) return settle ? Match{Match::kDrop, 3, {}} : Match{Match::kNeedMore, 0, {}};
    unsigned char final_byte = at(3);
    if (final_byte < 0x20 || final_byte >= 0x7F) return {Match::kDrop, 3, {}};
    if (final_byte >= 'A' && final_byte <= 'E') return {Match::kKey, 4, keys::FunctionKey(final_byte - 'A' + 1)};
    return {Match::kDrop, 4, {}};
  }
  for (std::size_t i = 2; i < size; ++i) {
    unsigned char c = at(i);
    // Without skip_rest the remaining parameters would come out as typed characters.
    if (i >= kMaxSequence) return {Match::kDrop, i, {}, true};
    // '$' lies below the range of IsFinal and has to be named separately.
    if (c == '$' || IsFinal(c)) {
      std::string_view params = std::string_view(pending_).substr(2, i - 2);
      std::optional<std::string> key;
      if (!PlainParameters(params)) {
        // private parameters (?, <, =, >) belong to replies, never to keys
      } else if (c == '~' || c == '^' || c == '$' || c == '@') {
        key = NumberedKey(LeadingNumber(params));
      } else {
        key = ArrowOrHome(c);
      }
      if (key) return {Match::kKey, i + 1, std::move(*key)};
      return {Match::kDrop, i + 1, {}};
    }
    if (c < 0x20 || c >= 0x7F) return {Match::kDrop, i, {}};  // broken off: the byte starts anew
  }
  return settle ? Match{Match::kDrop, size, {}} : Match{Match::kNeedMore, 0, {}};
}

KeyDecoder::Match KeyDecoder::MatchSs3(bool settle) const {
  const std::size_t size = pending_.size();
  for (std::size_t i = 2; i < size; ++i) {
    auto c = static_cast<unsigned char>(pending_[i]);
    if ((c >= '0' && c <= '9') || c == ';') {
      if (i >= kMaxSequence) return {Match::kDrop, i, {}, true};
      continue;  // a modifier, as some terminals send with F1 to F4
    }
    // The offending byte is not counted in the length, so it is decoded by itself next.
    if (!IsFinal(c)) return {Match::kDrop, i, {}};
    std::optional<std::string> key = ArrowOrHome(c);
    if (!key) key = KeypadKey(c);
    if (key) return {Match::kKey, i + 1, std::move(*key)};
    return {Match::kDrop, i + 1, {}};
  }
  return settle ? Match{Match::kDrop, size, {}} : Match{Match::kNeedMore, 0, {}};
}

// Gathers six bits from each following byte: C3h A9h gives 03h shifted left by six, plus 29h,
// which is E9h.
KeyDecoder::Match KeyDecoder::MatchUtf8(bool settle) const {
  auto lead = static_cast<unsigned char>(pending_[0]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {Match::kDrop, 1, {}};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= pending_.size()) return settle ? Match{Match::kDrop, i, {}} : Match{Match::kNeedMore, 0, {}};
    auto next = static_cast<unsigned char>(pending_[i]);
    if ((next & 0xC0) != 0x80) return {Match::kDrop, i, {}};
    c = (c << 6) | (next & 0x3F);
  }
  // Indexed by length; refuses characters written with more bytes than they need, such as E0h 80h
  // 80h for 0.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  // Characters outside code page 437's upper half would arrive as control codes: dropped.
  std::optional<std::uint8_t> byte = valid ? UnicodeToCp437(c) : std::nullopt;
  if (byte && *byte >= 0x80) return {Match::kKey, length, keys::Char(static_cast<char>(*byte))};
  return {Match::kDrop, length, {}};
}

}  // namespace platform
