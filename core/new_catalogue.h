// A new, empty catalogue of a number of tapes of a capacity.
#pragma once

#include <string>

#include "core/catalogue.h"

namespace core {

// The state of an empty catalogue of `tapes` tapes of `capacity` Slots, dated
// `today` (MM/DD/YY), with the default names, tags and phrases and the counters
// of the reference curve.
Catalogue EmptyCatalogue(int tapes, int capacity, const std::string& today);

}  // namespace core
