// The demo catalogue of `make run`: twelve tapes of 74 Slots with a few dozen
// invented shows of all four categories, one tape full, one empty, gaps between.
#pragma once

#include <string>

#include "core/catalogue.h"

namespace tools {

core::Catalogue DemoCatalogue(const std::string& today);

}  // namespace tools
