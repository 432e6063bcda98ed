// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/AngleMath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellorin {

// Where a pen stands on the plan: x, y in cm, heading in radians.
struct Placement {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
};

// What one piece does to the pen, seen from a pen at the origin with heading
// 0: where its far end lies and how far it turns. A piece laid at another
// pen moves it by the same amount rotated by that pen's heading.
struct PieceMove {
    double x = 0.0;
    double y = 0.0;
    double turn = 0.0; // in (-pi, pi]
};

// The pen after `move` laid at `pen`; the heading is not wrapped.
Placement movedBy(const Placement& pen, const PieceMove& move);

struct ClosingSearch {
    Placement end;   // the pen after the last element
    Placement start; // where the track must come back to
    std::vector<PieceMove> pieces;
    int maxPieces = 4;
    double gapLimit = 0.5;     // cm, exclusive
    double headingLimit = 0.0; // radians, exclusive
};

// One closing sequence: indices into ClosingSearch::pieces, in laying order.
using PieceSequence = std::vector<std::int8_t>;

// Every sequence of 1 to maxPieces pieces that brings the pen from `end` to
// within the limits of `start`, every ordering on its own. A sequence whose
// first pieces already close is not continued. Depth first, dropping a
// sequence as soon as the pieces it may still add can neither travel back
// to the start nor turn back to its heading.
std::vector<PieceSequence> findClosings(const ClosingSearch& search);

} // namespace pellorin
