// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "driving/PieceOutline.h"

#include <vector>

namespace pellorin {

// A piece's outline with its heights: it climbs evenly along its parts,
// which run in the order of travel, from startHeight to endHeight (cm).
struct RaisedOutline {
    const PieceOutline* outline = nullptr;
    float startHeight = 0.0F;
    float endHeight = 0.0F;

    bool flat() const { return startHeight == endHeight; }
};

// Where two pieces reach into each other on the plan, how far apart their
// track surfaces are in height.
struct HeightGap {
    bool overlap = false; // they reach into each other by more than overlapTolerance
    // The least height between them where they do, cm; 0 where they meet.
    double gap = 0.0;
    // Each piece's height there, and which lies higher.
    float heightA = 0.0F;
    float heightB = 0.0F;
    // The parts of the higher piece that lie over the lower one, when they
    // are apart in height.
    std::vector<OutlineQuad> over;
};

// Both pieces are cut into slices that climb by no more than a few
// millimetres each, and the slices that reach into each other on the plan
// are compared. `slack` is how far surfaces may reach into each other and
// only touch (overlapTolerance). Without `parts` the parts over the lower
// piece are left out, and slices that cannot come closer than the closest
// so far are not compared.
HeightGap heightGap(const RaisedOutline& a, const RaisedOutline& b, double slack,
                    bool parts = true);

} // namespace pellorin
