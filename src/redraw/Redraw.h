// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "driving/OverlapCheck.h"
#include "layout/Availability.h"
#include "layout/State.h"

#include <functional>

namespace pellorin {

// Rebuilds the whole picture from the state: view, grid, area caption, the
// inactive tracks, the active one on top in its availability colours, the
// room. Reads the state only; returns the availability it drew with.
Availability redraw_Track(const State& state, Surface& surface);

// Which of a track's elements a drawing takes: all, or where the layout has
// heights, all but those that pass over a piece of another track, or those
// alone (drawn on top of that track).
enum class Raised { All, NotOver, OnlyOver };

// Draws one track from its start point: in colorInactive unless it is the
// active track, whose elements take their availability colour and the
// current element colorActive. A piece that passes over a lower one is
// drawn after it, the part of a lower piece under a bridge dashed, and a
// joint above the table is labelled with its height in the display unit.
// With a hook, it is called before each element is drawn and after, with
// done false and then true.
using ElementHook = std::function<void(int element, bool done)>;
void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const ElementHook& hook = {});
void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const Underpasses& heights, const ElementHook& hook = {}, Raised which = Raised::All,
               int overTrack = -1);

// redraw_Track in its two layers: everything under the active track, then
// the active track, in the availability colours given, the pieces of other
// tracks that pass over it, and the room.
void drawUnderActiveTrack(const State& state, Surface& surface);
void drawActiveTrackAndRoom(const State& state, const Availability& shown, Surface& surface,
                            const ElementHook& hook = {});

// "8 cm", "3.1 in": a height as the plan labels it, to the tenth.
std::string heightLabel(float height, const ViewState& view);

} // namespace pellorin
