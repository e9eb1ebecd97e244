// The notice the title screen and every printed list carry, in one wording.
#pragma once

#include <string_view>

namespace core {

inline constexpr std::string_view kCopyrightNotice = "Copyright (C) The Reelkeeper developers";
inline constexpr std::string_view kRightsNotice = "All rights reserved.";
// The printed lists' line on who they are for.
inline constexpr std::string_view kPrivateUseNotice =
    "This list is printed for the private use of the owner of the tapes.";

}  // namespace core
