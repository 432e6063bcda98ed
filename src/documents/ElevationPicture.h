// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "driving/Elevation.h"
#include "layout/Rgb.h"
#include "layout/ViewState.h"

#include <array>
#include <string>
#include <vector>

namespace pellorin {

class Surface;

// How the profile is drawn: the unit heights and lengths are given in, and
// a colour per track.
struct ElevationLook {
    float unitFactor = 1.0F; // cm per display unit
    std::string unit = "cm";
    std::array<Rgb, 3> trackColors{rgb(0, 0, 0), rgb(0, 0, 160), rgb(0, 120, 0)};
};

// In the unit the plan shows lengths in.
ElevationLook elevationLook(const ViewState& view);

// The elevation profile of each track, one band under the other, on a
// surface scaled in millimetres of paper with y down from its top-left
// corner, `width` by `height` of them: the height along the track's length
// (heights drawn larger than lengths, one height scale for all tracks), the
// joints with their element numbers, every ramp with its gradient (red
// where it is steeper than its system allows) and, where the track passes
// over a piece, the clearance there. The same picture for the window and
// the plan sheet.
void drawElevation(Surface& surface, float width, float height,
                   const std::vector<TrackProfile>& profiles, const ElevationLook& look);

// "12 cm clear over track 1 element 4", ", too little" added where the
// clearance is less than the systems need; in the look's unit.
std::string clearanceLabel(const ProfileBridge& bridge, const ElevationLook& look);

} // namespace pellorin
