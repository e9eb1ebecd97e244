// The start-up program's two ways through.
#include "logo/logo.h"

#include "logo/notice.h"
#include "platform/settings/video_mode.h"

namespace logo {

// Either way through shows its screen first and starts the menu program last, since that start may
// not return.
bool WantsGraphicsTitle(int video_mode) { return platform::IsColourGraphicsAdapterMode(video_mode); }

// An empty release is skipped; otherwise it must finish all clean-up.
TitleResult GraphicsLogo(TitleDevices& d, platform::ProgramStarter& starter,
                         const std::function<void(const TitleResult&)>& release) {
  TitleResult result = PlayTitle(d);
  if (release) release(result);
  starter.StartProgram(kMenuAfterTitle);
  return result;
}

// The starter comes from the console's devices, so giving the terminal back is that starter's job.
void TextLogo(console::Console& con, int video_mode) {
  ShowNotice(con, video_mode);
  con.WaitAnyKey();
  con.devices().starter.StartProgram(kMenuAfterNotice);
}

}  // namespace logo
