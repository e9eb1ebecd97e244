// The BIOS video mode byte (0040h:0049h). RK_VIDEO_MODE gives it as a number;
// unset, it is detected: 7 (monochrome text) on a terminal without colour (by
// its description's colour count: below 8, or none) or with NO_COLOR set, otherwise 3 (80-column colour text), except
// that a program that wants a graphics window sees 16 (enhanced adapter graphics) when none can be opened. A program
// started outside a terminal (from a desktop menu) has no terminal colours to go by and only asks for the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kColourTextMode = 3;
inline constexpr int kMonochromeMode = 7;
inline constexpr int kEnhancedGraphicsMode = 16;
// Modes 0 to 6 are the colour graphics adapter's.
inline bool IsColourGraphicsAdapterMode(int mode) { return mode >= 0 && mode <= 6; }

// A whole number from 0 to 255 (blanks around it allowed), or nothing.
std::optional<int> ParseVideoMode(std::string_view text);

struct DisplayFacts {
  std::optional<std::string> rk_video_mode;  // the setting's text, when set
  bool no_color = false;                     // NO_COLOR is set
  std::optional<std::string> term;           // TERM, when set
  // The colour count of the terminal's description (terminfo's colors, -1
  // when it names none); nothing when no description was looked up, and then
  // TERM's name decides.
  std::optional<int> terminal_colours;
  bool on_terminal = true;  // standard input and output are a terminal
  // For a program that shows graphics: whether a window can be opened. Asked
  // only when the mode is not given and the terminal has colour.
  std::function<bool()> window_opens;
};

// The facts from the environment (RK_VIDEO_MODE, NO_COLOR, TERM, the terminal).
DisplayFacts DisplayFactsFromEnvironment();

// Whether a terminal of this TERM shows colour: not when unset, empty, "dumb",
// or a monochrome variant ("-m", "-mono").
bool TermHasColour(const std::optional<std::string>& term);

// Whether the terminal shows colour: eight colours or more in its
// description, or by TERM's name where the description was not looked up.
bool TerminalHasColour(const DisplayFacts& facts);

// The video mode byte, or an explanation when RK_VIDEO_MODE is not a mode.
struct VideoMode {
  int mode = kColourTextMode;
  std::string error;
};
VideoMode ReadVideoMode(const DisplayFacts& facts);

}  // namespace platform
