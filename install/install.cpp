// The display set-up, from the coloured line to the completion line.
#include "install/install.h"

#include "install/config_file.h"
#include "platform/settings/video_mode.h"

namespace install {

std::string AnswerWord(std::string_view answer) {
  if (!answer.empty() && (answer[0] == 'N' || answer[0] == 'n')) return "MONO";
  return "COLOR";
}

Outcome Install(console::Console& con, int video_mode) {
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
    std::optional<std::string> answer = con.LineInputOrLeave("Is the text above visible? (Y or N)");
    con.Cls();
    if (!answer) {
      con.Locate(1, 20);
      con.PrintLine("The display set-up was left; RKCON.VID is as it was.");
      return Outcome::kLeft;
    }
    word = AnswerWord(*answer);
  }
  std::string problem = WriteConfigFile(con.drive(), word);
  if (!problem.empty()) {
    con.Locate(1, 1);
    // The reason, then what was being done when it failed, on a row of its own.
    std::size_t line_end = problem.find('\n');
    con.PrintLine("The configuration was not saved: " + problem.substr(0, line_end));
    if (line_end != std::string::npos) con.PrintLine(problem.substr(line_end + 1));
    return Outcome::kNotSaved;
  }
  con.Locate(1, 20);
  con.PrintLine("The Reelkeeper configuration is complete.");
  return Outcome::kSaved;
}

}  // namespace install
