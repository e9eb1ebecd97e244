// The headless console: key scripts and the recording devices.
#include "platform/headless/headless.h"

#include <map>

#include "platform/model/keys.h"

namespace platform::headless {
namespace {

// Turns the text between braces in a key script into the key string that ReadKey later hands out.
// The table is tried first, then F1 to F10 with an optional S- for shift; F11 and F12 exist in the
// table alone, so S-F11 is refused. A name that fits neither throws, which makes a misspelt script
// fail at once.
std::string NamedKey(std::string_view name) {
  // The transparent comparison lets find take the string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"RET", keys::Char(keys::kReturn)},
      {"BS", keys::Char(keys::kBackspace)},
      {"^E", keys::Char(keys::kCtrlE)},
      {"ESC", keys::Char(keys::kEscape)},
      {"UP", keys::Extended(keys::kScanUp)},
      {"DOWN", keys::Extended(keys::kScanDown)},
      {"LEFT", keys::Extended(keys::kScanLeft)},
      {"RIGHT", keys::Extended(keys::kScanRight)},
      {"HOME", keys::Extended(keys::kScanHome)},
      {"END", keys::Extended(keys::kScanEnd)},
      {"PGUP", keys::Extended(keys::kScanPgUp)},
      {"PGDN", keys::Extended(keys::kScanPgDn)},
      {"INS", keys::Extended(keys::kScanIns)},
      {"DEL", keys::Extended(keys::kScanDel)},
      {"F11", keys::Extended(keys::kScanF11)},
      {"F12", keys::Extended(keys::kScanF12)},
      {"LBRACE", "{"},
  };
  if (auto it = names.find(name); it != names.end()) return it->second;
  const bool shifted = name.starts_with("S-");
  if (shifted) name.remove_prefix(2);
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') {
        // Zero lies outside 1 to 10, so a name such as F1x ends in the exception below.
        n = 0;
        break;
      }
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 10) return shifted ? keys::ShiftedFunctionKey(n) : keys::FunctionKey(n);
  }
  throw std::invalid_argument("unknown key name {" + std::string(shifted ? "S-" : "") + std::string(name) + "}");
}

}  // namespace

// A plain character is one key, a name in braces is one key. "a{RET}b" gives three keys; a literal
// opening brace is written {LBRACE}, while a closing brace on its own is an ordinary character.
std::vector<std::string> ParseKeyScript(std::string_view script) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '{') {
      std::size_t close = script.find('}', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      out.push_back(NamedKey(script.substr(i + 1, close - i - 1)));
      // Stops on the closing brace; the loop's ++i then steps past it.
      i = close;
    } else {
      out.push_back(keys::Char(script[i]));
    }
  }
  return out;
}

// The whole script is parsed before the first key is queued, so a bad script leaves the queue as
// it was.
void ScriptKeys::Type(std::string_view script) {
  for (auto& key : ParseKeyScript(script)) queue_.push_back(std::move(key));
}

std::string ScriptKeys::ReadKey() {
  // No more keys can arrive during a read, so an empty queue throws instead of waiting forever.
  if (queue_.empty()) throw ScriptExhausted();
  std::string key = std::move(queue_.front());
  queue_.pop_front();
  ++read_;
  return key;
}

std::optional<std::string> ScriptKeys::PollKey() {
  if (queue_.empty()) return std::nullopt;
  // Goes through ReadKey so that polled keys are counted in read_ as well.
  return ReadKey();
}

int RecordingSpeaker::Beeps() const {
  int n = 0;
  for (const auto& s : sounds) n += s.kind == Sound::kBeep;
  return n;
}

int RecordingSpeaker::Tones() const {
  int n = 0;
  for (const auto& s : sounds) n += s.kind == Sound::kTone;
  return n;
}

void RecordingDisplay::Present() {
  // Runs before the version test, so that a change it makes to the screen is part of the frame
  // recorded.
  notice_.BeforeShow(screen_);
  if (screen_.Version() == shown_version_) return;
  shown_version_ = screen_.Version();
  // Stores a copy, so later drawing does not alter recorded frames.
  frames.push_back(screen_);
}

// Records the text at once; a frame is added only by Present.
void RecordingDisplay::Notice(std::string_view text) {
  notices.emplace_back(text);
  notice_.Raise(text);
}

// Searches every recorded frame row by row, so text that runs over two rows is not found.
bool RecordingDisplay::Presented(std::string_view text) const {
  for (const TextScreen& frame : frames) {
    for (int row = 1; row <= kRows; ++row) {
      if (frame.RowText(row).find(text) != std::string::npos) return true;
    }
  }
  return false;
}

double SeededRandom::Next() {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  // The shift leaves 53 bits of a 64-bit state, and the divisor is 2 to the power 53, so the
  // result is at least 0 and below 1. From state 0 the first number is about 0.078.
  return static_cast<double>(state_ >> 11) / 9007199254740992.0;
}

// One folder serves as both arguments of the drive, and devices_ is put together from the
// console's own members.
HeadlessConsole::HeadlessConsole(std::filesystem::path folder)
    : drive(folder, folder), devices_{screen, display, presenting_keys_, speaker, printer, starter, random,
                                      clock,  drive} {}

}  // namespace platform::headless
