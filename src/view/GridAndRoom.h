// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "layout/Room.h"
#include "layout/ViewState.h"

namespace pellorin {

// Lines or dots in dark grey on whole multiples of the grid step, one step
// beyond every edge; nothing for a step of 0 or less, or a grid so fine that it
// would need more than 10000 lines across.
void draw_Grid(const ViewState& view, Surface& surface);

// The room outline in dark red, turned clockwise by roomAngle about the origin;
// a point whose Line flag is not 1 starts a new stroke.
void draw_Room(const Room& room, Surface& surface);

} // namespace pellorin
