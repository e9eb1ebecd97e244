// The one- or two-digit tape number entry, limited to the tapes in use.
#pragma once

#include <optional>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// The tape number, 1 to TapesInUse, or nothing when the user pressed Ctrl+E.
// first_digit, when given, is the value of a digit key the caller has already read.
std::optional<int> EnterTapeNumber(console::Console& con, const core::Catalogue& cat,
                                   std::optional<int> first_digit = std::nullopt);

}  // namespace entry
