// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pellorin {

// Where a piece starts or ends: the start of its left-hand edge, seen in the
// direction of travel, and the heading across the track from its left-hand
// edge to its right-hand edge (travel runs at angle + PI/2).
struct Pose {
    float x = 0.0F;
    float y = 0.0F;
    float angle = 0.0F;
};

} // namespace pellorin
