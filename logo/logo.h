// The start-up program: the graphics title on the colour graphics adapter's
// modes, the text notice on any other, then the main-menu program.
#pragma once

#include <functional>

#include "console/console.h"
#include "logo/title.h"

namespace logo {

inline constexpr const char* kMenuAfterTitle = "A:RK";
inline constexpr const char* kMenuAfterNotice = "a:rk";

// Modes 0 to 6 get the graphics title.
bool WantsGraphicsTitle(int video_mode);

// The title, then `release` (the program closes its window and files and lets
// go of its data), then the start of "A:RK". Returns the title's result only
// when the program start returns (it does not on the real system).
TitleResult GraphicsLogo(TitleDevices& d, platform::ProgramStarter& starter,
                         const std::function<void(const TitleResult&)>& release);

// The notice on the console, standing until a key, then the start of "a:rk".
void TextLogo(console::Console& con, int video_mode);

}  // namespace logo
