// Reading or detecting the video mode byte.
#include "platform/settings/video_mode.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/model/terminal_text.h"

namespace platform {
namespace {

// An unset variable gives nothing and one set to empty gives an empty string, a difference
// ReadVideoMode relies on.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// The size test comes first because the subtraction would wrap round for a shorter text.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::optional<int> ParseVideoMode(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Three characters at most keep the sum below 1000, so it cannot overflow; "007" gives 7, but
  // "0007" is refused.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int mode = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    mode = mode * 10 + (c - '0');
  }
  if (mode > 255) return std::nullopt;
  return mode;
}

// Leaves terminal_colours and window_opens empty; until a caller fills them, TERM's name decides
// and no window is tried.
DisplayFacts DisplayFactsFromEnvironment() {
  DisplayFacts facts;
  facts.rk_video_mode = Env("RK_VIDEO_MODE");
  auto no_color = Env("NO_COLOR");
  // NO_COLOR set to an empty text counts as unset.
  facts.no_color = no_color && !no_color->empty();
  facts.term = Env("TERM");
  facts.on_terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
  return facts;
}

bool TermHasColour(const std::optional<std::string>& term) {
  if (!term || term->empty() || *term == "dumb") return false;
  return !EndsWith(*term, "-m") && !EndsWith(*term, "-mono");
}

bool TerminalHasColour(const DisplayFacts& facts) {
  // A count of -1 also falls below 8, so it means no colour.
  if (facts.terminal_colours) return *facts.terminal_colours >= 8;
  return TermHasColour(facts.term);
}

VideoMode ReadVideoMode(const DisplayFacts& facts) {
  if (facts.rk_video_mode) {
    if (auto mode = ParseVideoMode(*facts.rk_video_mode)) return {*mode, {}};
    // The mode here is only a fallback; a non-empty error marks the refusal.
    return {kColourTextMode,
            "RK_VIDEO_MODE must be a video mode number from 0 to 255, not " + QuotedText(*facts.rk_video_mode)};
  }
  bool mono = facts.no_color || !TerminalHasColour(facts);
  // Off a terminal, a program with window_opens passes this by even when mono holds, and the
  // window alone decides between 16 and 3.
  if (mono && (facts.on_terminal || !facts.window_opens)) return {kMonochromeMode, {}};
  if (facts.window_opens && !facts.window_opens()) return {kEnhancedGraphicsMode, {}};
  return {kColourTextMode, {}};
}

}  // namespace platform
