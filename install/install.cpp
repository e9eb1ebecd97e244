// The display set-up, from the coloured line to the completion line.
#include "install/install.h"

#include "install/config_file.h"
#include "platform/settings/video_mode.h"

namespace install {

std::string AnswerWord(std::string_view answer) {
  if (!answer.empty() && (answer[0] == 'N' || answer[0] == 'n')) return "MONO";
  return "COLOR";
}

bool Install(console::Console& con, int video_mode) {
  con.Cls();
  std::string word = "MONO";
  if (video_mode != platform::kMonochromeMode) {
    // The console is always in 80-column colour text; white on black is its
    // ordinary state.
    con.Colour(7, 0);
    con.Locate(5, 32);
    con.Colour(7, 5);
    con.Print("  Colored Text  ");
    con.Colour(7, 0);
    con.Locate(8, 22);
    word = AnswerWord(con.LineInput("Is the text above visible? (Y or N)"));
    con.Cls();
  }
  std::string problem = WriteConfigFile(con.drive(), word);
  if (!problem.empty()) {
    con.Locate(1, 1);
    con.PrintLine("The configuration was not saved: " + problem);
    return false;
  }
  con.Locate(1, 20);
  con.PrintLine("The Reelkeeper configuration is complete.");
  return true;
}

}  // namespace install
