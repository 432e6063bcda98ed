// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "driving/OverlapCheck.h"
#include "layout/Colors.h"
#include "layout/State.h"

#include <vector>

namespace pellorin {

// The warning colour of overlapping pieces: magenta, bright on light and
// dark backgrounds alike, unless one of the drawing colours comes near it;
// then of a few bright colours the one farthest from all of them.
Rgb overlapMarkColor(const Colors& colors);

// Marks every piece the report names over the plan, after redraw_Track:
// its track surface filled in the warning colour of the state's colours
// and outlined thick. The window, the plan sheet and the command line's
// --overlaps do this; the other files show the plan as it is.
void drawOverlapMarks(const State& state, const OverlapReport& report, Surface& surface);

// The outlines of the pieces the report names, and drawing them, for whoever
// keeps them while the document stays.
std::vector<PieceOutline> markedOutlines(const PieceTable& table, const Document& document,
                                         const OverlapReport& report);
void drawOverlapMarks(const std::vector<PieceOutline>& marked, Surface& surface, Rgb color);

} // namespace pellorin
