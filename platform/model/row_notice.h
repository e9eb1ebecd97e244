// A notice made to fit one screen row: a long path in it gives up its leading
// folders first, so that what the notice says after the path (the reason a
// printout was lost) still shows.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The text when it fits in `width` columns. Otherwise the longest word holding
// a '/' is shortened to "..." and its last parts, as many as fit (at least its
// last part); whatever is still too long is cut at the end.
std::string FitOnRow(const std::string& text, std::size_t width);

}  // namespace platform
