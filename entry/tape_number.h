// The one- or two-digit tape number entry, limited to the tapes in use.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// The two-digit tape text ("07"), or nothing when the user pressed Ctrl+E.
// first_digit, when given, is a digit the caller has already read.
std::optional<std::string> EnterTapeNumber(console::Console& con, const core::Catalogue& cat,
                                           std::optional<char> first_digit = std::nullopt);

}  // namespace entry
