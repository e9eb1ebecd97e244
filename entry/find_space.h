// FIND space: the best-fitting free run of tape for a wanted length.
#pragma once

#include <string>

#include "console/console.h"
#include "core/catalogue.h"

namespace entry {

// F3 goes on from the run just reported, in the pass that found it; after a
// largest-space report, in plain tape order.
void FindSpace(console::Console& con, core::Catalogue& cat);

// The search behind the command. A free run of k Slots is the text "X", k "-",
// "X" in a TapeRecord, wherever on the tape it lies.
std::string GapPattern(int size);

// The next occurrence of the pattern (a GapPattern) after (search_tape,
// search_pos): in TapeRecord search_tape from position search_pos + 1, then in
// each following tape up to tape 90 from position 1. Positions count from 1 and
// name the pattern's leading "X". Sets search_tape to the tape of the match and
// search_pos to its position, or search_tape to -1 and search_pos to 0.
void NextGap(const core::Catalogue& cat, const std::string& pattern, int& search_tape, int& search_pos);

enum class SearchPass {
  kStartOfTape = 1,  // runs at the very beginning of a tape only
  kAnywhere = 2,     // runs anywhere but there
  kInOrder = 3,      // every run in tape order (after a largest-space report)
};

struct SpaceSearch {
  int wanted_run = 0;   // the length of the wanted run, the size the report compares with
  int size = 0;         // the run size now searched for, that of its GapPattern
  int search_tape = 0;  // the last match; -1 when the last search found nothing
  int search_pos = 0;   // the position of the match's leading "X"; its first Slot is search_pos - 1
  SearchPass pass = SearchPass::kStartOfTape;
};

// Goes on from the last match, size by size up to TapeCapacity, two passes to a
// size. True with the run found on a tape in use; false when none is large enough.
bool ContinueSearch(const core::Catalogue& cat, SpaceSearch& search);

// The largest run on a tape in use, the first of its size in tape order,
// looking at sizes from search.size down.
void FindLargestRun(const core::Catalogue& cat, SpaceSearch& search);

// Where the search would put a show of length Slots if tape were the only
// tape: the first Slot of the run, or -1 when the tape has none large enough.
int RunOnTape(const core::Catalogue& cat, int tape, int length);
// The length of the largest free run on the tape, 0 when it is full.
int LargestRunOnTape(const core::Catalogue& cat, int tape);

}  // namespace entry
