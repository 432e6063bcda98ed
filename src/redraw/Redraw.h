#pragma once

#include "drawing/Surface.h"
#include "layout/Availability.h"
#include "layout/State.h"

namespace pellorin {

// Rebuilds the whole picture from the state: view, grid, area caption, the
// inactive tracks, the active one on top in its availability colours, the
// room. Reads the state only; returns the availability it drew with.
Availability redraw_Track(const State& state, Surface& surface);

// redraw_Track in its two layers: everything under the active track, then
// the active track and the room.
void drawUnderActiveTrack(const State& state, Surface& surface);
Availability drawActiveTrackAndRoom(const State& state, Surface& surface);

// Draws one track from its start point: in colorInactive unless it is the
// active track, whose elements take their availability colour and the
// current element colorActive.
void drawParts(const State& state, const Availability& availability, Surface& surface, int track);

} // namespace pellorin
