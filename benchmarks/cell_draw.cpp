// rk-cell-draw: the renderer drawing the change that rk-cell-floor makes
// with bare ncurses: the form of cell_screens.h is drawn, then the next
// screen.
//   rk-cell-draw one    the next screen is the form with one character typed
//   rk-cell-draw full   the next screen is the report, every cell changed
// Run under callgrind with --toggle-collect='*MeasuredChange*' only the
// second draw is counted.
#include <cstring>

#include "benchmarks/cell_screens.h"
#include "platform/terminal/renderer.h"

namespace {

[[gnu::noinline]] void MeasuredChange(platform::terminal::Renderer& renderer, const platform::TextScreen& next) {
  renderer.Draw(next);
}

}  // namespace

int main(int argc, char** argv) {
  bool full = argc == 2 && std::strcmp(argv[1], "full") == 0;
  if (!full && !(argc == 2 && std::strcmp(argv[1], "one") == 0)) return 2;
  platform::terminal::Renderer renderer;
  renderer.SetColourMode(platform::ColourMode::kPc);
  platform::TextScreen form = bench::FormScreen();
  platform::TextScreen next = full ? bench::ReportScreen() : bench::TypedScreen();
  renderer.Draw(form);
  MeasuredChange(renderer, next);
  renderer.Close();
  return 0;
}
