// The demo catalogue of `make run`: twelve tapes of 74 Slots with a few dozen
// invented shows of all four categories, one tape full, one empty, gaps between.
// And a full catalogue, as large as the program allows, for measuring.
#pragma once

#include <string>

#include "core/catalogue.h"

namespace tools {

core::Catalogue DemoCatalogue(const std::string& today);

// 300 shows (the most there can be) on 75 of 90 tapes of 99 Slots, four a tape
// with gaps between them, every title its own; the last 15 tapes empty.
core::Catalogue FullCatalogue(const std::string& today);

}  // namespace tools
