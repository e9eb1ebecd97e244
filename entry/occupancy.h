// The occupancy of each tape, Slot by Slot, inside its TapeRecord.
#pragma once

#include "core/catalogue.h"

namespace entry {

// Marks Slots start to start+length-1 of the tape "X" and lowers its FreeCount.
void OccupySlots(core::Catalogue& cat, int tape, int start, int length);
// Marks them "-" again and raises the FreeCount.
void ReleaseSlots(core::Catalogue& cat, int tape, int start, int length);
bool IsEmptyTape(const core::Catalogue& cat, int tape);

}  // namespace entry
