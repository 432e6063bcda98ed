#pragma once

#include "drawing/Surface.h"
#include "layout/Availability.h"
#include "layout/State.h"

#include <functional>

namespace pellorin {

// Rebuilds the whole picture from the state: view, grid, area caption, the
// inactive tracks, the active one on top in its availability colours, the
// room. Reads the state only; returns the availability it drew with.
Availability redraw_Track(const State& state, Surface& surface);

// Draws one track from its start point: in colorInactive unless it is the
// active track, whose elements take their availability colour and the
// current element colorActive.
// With a hook, it is called before each element is drawn and after, with
// done false and then true.
using ElementHook = std::function<void(int element, bool done)>;
void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const ElementHook& hook = {});

// redraw_Track in its two layers: everything under the active track, then
// the active track, in the availability colours given, and the room.
void drawUnderActiveTrack(const State& state, Surface& surface);
void drawActiveTrackAndRoom(const State& state, const Availability& shown, Surface& surface,
                            const ElementHook& hook = {});

} // namespace pellorin
