// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/Pose.h"
#include "layout/TrackLaying.h"

#include <array>
#include <vector>

namespace pellorin {

// A straight line or an arc of a piece's drawing, ends in their order.
struct PieceSegment {
    bool arc = false;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    // An arc: its centre and radius, and the angle of its first end from
    // the centre (radians from +x), turning by sweep to its second
    // (positive counter-clockwise).
    double cx = 0.0, cy = 0.0, r = 0.0, from = 0.0, sweep = 0.0;
};

// What a piece shows, as its routine draws it, in the piece's own frame:
// centimetres, the middle of its start edge at the origin, travel along +x
// and its left-hand side towards +y. Other programs take pieces in this
// frame; plan() puts them back where the track lays them.
struct PieceLines {
    // Each lane slot as it runs from the start edge to the far edge: the
    // one that starts on the left first.
    std::array<std::vector<PieceSegment>, 2> lanes;
    // How far each lane lies from the left-hand edge where it starts and
    // where it ends: a change-over ends its left lane on the right.
    std::array<double, 2> startAcross{};
    std::array<double, 2> endAcross{};
    // The outline and what else the piece shows (a bridge's parapets, a
    // lap counter's box and dials, the links of a lane changer).
    std::vector<PieceSegment> marks;
};

PieceLines pieceLines(const LaidElement& element);

// Where a piece's frame lies on the plan: its origin and its +x direction.
struct PieceFrame {
    double x = 0.0, y = 0.0;
    double cosine = 1.0, sine = 0.0;

    // A point of the frame on the plan.
    void place(double u, double v, double& x, double& y) const;
};
PieceFrame frameOf(const LaidElement& element);

// The width of a piece at its start edge: its own, or for the conversion
// piece that of the system it comes from.
double startWidthOf(const LaidElement& element);

} // namespace pellorin
