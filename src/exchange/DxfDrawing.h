// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"

#include <string>

namespace pellorin {

// The plan as a DXF drawing (R12, in millimetres) for CAD and cutting
// programs: each track's pieces on a layer of its own (TRACK_1 ...), with
// their outlines and figures as lines and arcs in the layer's colour and
// their lane slots in blue; the room outline on ROOM; the element numbers,
// as the plan shows them, on LABELS.
std::string dxfDrawing(const State& state);

// The layers of a drawing, in the order its table lists them.
inline constexpr const char* dxfRoomLayer = "ROOM";
inline constexpr const char* dxfLabelLayer = "LABELS";
std::string dxfTrackLayer(int track); // "TRACK_1" for track 0

} // namespace pellorin
