#pragma once

#include "drawing/Surface.h"
#include "driving/OverlapCheck.h"
#include "layout/State.h"

#include <vector>

namespace pellorin {

// The warning colour of overlapping pieces: none of the drawing colours'
// defaults, and bright on the light and the dark backgrounds alike.
inline constexpr Rgb overlapColor = rgb(255, 0, 255);

// Draws the outline of every piece the report names over the plan in
// overlapColor, after redraw_Track. Only the window's plan does this; the
// trace and the files show the plan as it is.
void drawOverlapMarks(const State& state, const OverlapReport& report, Surface& surface);

// The outlines of the pieces the report names, and drawing them, for whoever
// keeps them while the document stays.
std::vector<PieceOutline> markedOutlines(const PieceTable& table, const Document& document,
                                         const OverlapReport& report);
// The same from the index the report was found with, without laying the
// tracks again.
std::vector<PieceOutline> markedOutlines(const OutlineIndex& index, const OverlapReport& report);
void drawOverlapMarks(const std::vector<PieceOutline>& marked, Surface& surface);

} // namespace pellorin
